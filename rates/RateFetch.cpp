/*
 * Performs a single GET and reports its outcome once through a plain function pointer. Signals of
 * the reply collect the bytes and check size and redirects, while a single-shot timer bounds the
 * whole time. Every end goes through report() or cancel(); both set m_over, which turns later
 * calls of stop(), readSome() and finish() into no-ops, and both schedule the object's own
 * deletion, so its owner must then drop the pointer.
 */
#include "rates/RateFetch.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace Trelk {

RateFetch::RateFetch(const QUrl& url, qint64 maxSize, int timeLimitMs, RateFetchCallback callback,
                     void* context)
    : m_maxSize(maxSize), m_callback(callback), m_context(context)
{
    QNetworkRequest request(url);
    // Each redirect is checked like the first address: never on to plain http elsewhere.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    m_reply = m_manager.get(request);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &RateFetch::checkSize);
    connect(m_reply, &QNetworkReply::readyRead, this, &RateFetch::readSome);
    connect(m_reply, &QNetworkReply::redirected, this, [this](const QUrl& target) {
        if (RateAddressAllowed(target))
            emit m_reply->redirectAllowed();
        else
            stop(RateFetchOutcome::Kind::RedirectRefused);
    });
    connect(m_reply, &QNetworkReply::finished, this, &RateFetch::finish);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { stop(RateFetchOutcome::Kind::TimedOut); });
    // One limit for the whole fetch, redirects included; arriving data does not restart it.
    m_timer.start(timeLimitMs);
}

void RateFetch::cancel()
{
    m_over = true;
    m_timer.stop();
    // Goes first because abort() itself makes the reply emit finished.
    m_reply->disconnect(this);
    m_reply->abort();
    deleteLater();
}

void RateFetch::checkSize()
{
    // An early way out when the server announces the length. Without that header, readSome() still
    // enforces the limit on the bytes that arrive.
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > m_maxSize)
        stop(RateFetchOutcome::Kind::TooLarge);
}

void RateFetch::readSome()
{
    if (m_over)
        return;
    // One byte over the limit is enough to tell: with a limit of 1048576 and 1048000 bytes held,
    // at most 577 more are read. Exactly 1048576 bytes in total still pass.
    m_content += m_reply->read(m_maxSize + 1 - m_content.size());
    if (m_content.size() > m_maxSize)
        stop(RateFetchOutcome::Kind::TooLarge);
}

void RateFetch::finish()
{
    if (m_over)
        return;
    // Bytes may still wait in the reply, and taking them may itself end the fetch as TooLarge,
    // hence the second test of m_over.
    readSome();
    if (m_over)
        return;
    RateFetchOutcome outcome;
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = m_reply->error();
    using Kind = RateFetchOutcome::Kind;
    // The status goes first because Qt also sets an error for replies such as 404, which would
    // otherwise hide the number. Errors not listed below keep the default kind, Failed.
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299)) {
        outcome.kind = Kind::HttpStatus;
        outcome.httpStatus = status.toInt();
    } else if (error == QNetworkReply::NoError) {
        outcome.kind = Kind::Done;
        outcome.content = m_content;
    } else if (error == QNetworkReply::HostNotFoundError) {
        outcome.kind = Kind::HostNotFound;
    } else if (error == QNetworkReply::SslHandshakeFailedError) {
        outcome.kind = Kind::Certificate;
    } else if (error == QNetworkReply::InsecureRedirectError) {
        outcome.kind = Kind::RedirectRefused;
    } else if (error == QNetworkReply::TimeoutError) {
        outcome.kind = Kind::TimedOut;
    } else if (error == QNetworkReply::NetworkSessionFailedError ||
               error == QNetworkReply::TemporaryNetworkFailureError ||
               error == QNetworkReply::UnknownNetworkError) {
        outcome.kind = Kind::NoNetwork;
    }
    report(outcome);
}

void RateFetch::stop(RateFetchOutcome::Kind reason)
{
    if (m_over)
        return;
    RateFetchOutcome outcome;
    outcome.kind = reason;
    report(outcome);
}

void RateFetch::report(const RateFetchOutcome& outcome)
{
    // Set before the callback runs, so that nothing arriving later can cause a second report.
    m_over = true;
    m_timer.stop();
    m_reply->disconnect(this);
    // Not within the reply's own signal, which may be the one that brought us here.
    QMetaObject::invokeMethod(m_reply, &QNetworkReply::abort, Qt::QueuedConnection);
    deleteLater();
    m_callback(m_context, outcome);
}

} // namespace Trelk
