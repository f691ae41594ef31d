#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace Trelk {

// What became of one fetch of the network module.
struct RateFetchOutcome
{
    enum class Kind
    {
        Done,
        NoNetwork,
        HostNotFound,
        Certificate,
        HttpStatus,
        TooLarge,
        TimedOut,
        RedirectRefused,
        Failed
    };
    Kind kind = Kind::Failed;
    int httpStatus = 0;
    QByteArray content; // with Done
};

using RateFetchCallback = void (*)(void* context, const RateFetchOutcome& outcome);

// The download's network code lives in libTrelkRatesNet.so, loaded on the first download, so
// that QtNetwork costs nothing to a start. The module hands out this table from its one C
// entry point, trelk_rates_net_module().
struct RateNetModule
{
    // Starts fetching `url`. `callback` comes exactly once, from the event loop, unless
    // cancel() comes first; the fetch is gone once it has called back.
    void* (*start)(const QUrl& url, qint64 maxSize, int timeLimitMs, RateFetchCallback callback,
                   void* context);
    // Stops the fetch at once, without a callback.
    void (*cancel)(void* fetch);
};

// Whether rates may be fetched from `url`, and a redirect followed to it: HTTPS, or plain
// http to this computer itself (for tests that serve a file on 127.0.0.1).
inline bool RateAddressAllowed(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https")
        return true;
    if (scheme != u"http")
        return false;
    const QString host = url.host().toLower();
    if (host == u"localhost" || host == u"::1")
        return true;
    const QStringList parts = host.split(u'.');
    if (parts.size() != 4 || parts[0] != u"127")
        return false;
    for (const QString& part : parts) {
        bool number = false;
        const int value = part.toInt(&number);
        if (!number || value < 0 || value > 255 || part.startsWith(u'+') || part.startsWith(u'-'))
            return false;
    }
    return true;
}

} // namespace Trelk
