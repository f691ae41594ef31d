#pragma once

#include "rates/RateNetModule.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QTimer>

class QNetworkReply;

namespace Trelk {

// One download in the network module: the bytes of a reply, bounded in size and time,
// following only the redirects that RateAddressAllowed accepts.
class RateFetch : public QObject
{
    Q_OBJECT
public:
    RateFetch(const QUrl& url, qint64 maxSize, int timeLimitMs, RateFetchCallback callback,
              void* context);

    // Ends the fetch without a callback; it deletes itself.
    void cancel();

private:
    void readSome();
    void checkSize();
    void finish();
    void stop(RateFetchOutcome::Kind reason);
    void report(const RateFetchOutcome& outcome);

    QNetworkAccessManager m_manager;
    QNetworkReply* m_reply = nullptr;
    QTimer m_timer;
    QByteArray m_content;
    qint64 m_maxSize = 0;
    RateFetchCallback m_callback = nullptr;
    void* m_context = nullptr;
    bool m_over = false;
};

} // namespace Trelk
