/*
 * Runs one download at a time per object through a network module that is loaded on demand.
 * start() drops any download still running, checks the address, loads the module and hands it
 * Private::fetched with the Private as context; the outcome comes back there and becomes
 * finished() or failed(). Refusals found before a fetch exists go through a zero timer, so these
 * too reach callers from the event loop. The loaded module is shared by all RateDownload objects
 * of the process.
 */
#include "rates/RateDownload.h"

#include "common/ModuleFile.h"
#include "rates/RateNetModule.h"
#include "rates/ReferenceRates.h"

#include <QTimer>

#ifndef PLUMO_RATES_URL
#error "PLUMO_RATES_URL must name the ECB's daily file"
#endif

namespace Trelk {

namespace {

const char moduleFile[] = "libTrelkRatesNet.so";
const char entryName[] = "trelk_rates_net_module";

struct Loader
{
    const RateNetModule* module = nullptr;
    QString firstFolder;
};

Loader& loader()
{
    static Loader l;
    return l;
}

// The module, loaded once and kept, or why it cannot be.
Result<const RateNetModule*> loadModule()
{
    Loader& l = loader();
    // A failed load is not remembered: the pointer stays null and the next start() tries again.
    if (!l.module) {
        const Result<void*> entry = LoadModuleEntry(ModuleFolders(l.firstFolder), moduleFile,
                                                    entryName, Message::DownloadModuleNotLoaded);
        if (!entry.ok())
            return Result<const RateNetModule*>::failure(entry.error);
        using Entry = const RateNetModule* (*)();
        l.module = reinterpret_cast<Entry>(entry.value)();
    }
    return Result<const RateNetModule*>::success(l.module);
}

// Size and time are worded in MiB and seconds: 1048576 >> 20 gives "1 MiB", 20000 ms gives "20"
// and 1500 ms "1.5". Done is dealt with by the caller and has no message of its own.
UserMessage failure(const RateFetchOutcome& outcome, const QUrl& url, int timeLimitMs)
{
    const QString address = url.toDisplayString();
    using Kind = RateFetchOutcome::Kind;
    switch (outcome.kind) {
    case Kind::Done:
        break;
    case Kind::NoNetwork:
        return {Message::DownloadNoNetwork, {address}};
    case Kind::HostNotFound:
        return {Message::DownloadHostNotFound, {address, url.host()}};
    case Kind::Certificate:
        return {Message::DownloadCertificate, {address}};
    case Kind::HttpStatus:
        return {Message::DownloadHttpStatus, {address, QString::number(outcome.httpStatus)}};
    case Kind::TooLarge:
        return {Message::DownloadTooLarge,
                {address,
                 QString::number(ReferenceRatesDownloadMaxSize >> 20) + QStringLiteral(" MiB")}};
    case Kind::TimedOut:
        return {Message::DownloadTimedOut, {address, QString::number(timeLimitMs / 1000.0)}};
    case Kind::RedirectRefused:
        return {Message::DownloadRedirectRefused, {address}};
    case Kind::Failed:
        break;
    }
    return {Message::DownloadFailed, {address}};
}

} // namespace

QUrl ReferenceRatesUrl()
{
    return QUrl(QStringLiteral(PLUMO_RATES_URL));
}

struct RateDownload::Private
{
    RateDownload* q = nullptr;
    const RateNetModule* module = nullptr;
    void* fetch = nullptr;
    QUrl url;
    int timeLimitMs = DefaultTimeLimitMs;
    // A failure known before any network is used, emitted from the event loop like the
    // others.
    QTimer early;
    UserMessage earlyReason;

    static void fetched(void* context, const RateFetchOutcome& outcome)
    {
        auto* d = static_cast<Private*>(context);
        // Cleared before the signals, because the fetch is over: a slot that calls start() or
        // deletes this object must not cancel it again.
        d->fetch = nullptr;
        if (outcome.kind == RateFetchOutcome::Kind::Done)
            emit d->q->finished(outcome.content);
        else
            emit d->q->failed(failure(outcome, d->url, d->timeLimitMs));
    }
};

RateDownload::RateDownload(QObject* parent) : QObject(parent), d(new Private)
{
    d->q = this;
    d->early.setSingleShot(true);
    connect(&d->early, &QTimer::timeout, this, [this] { emit failed(d->earlyReason); });
}

RateDownload::~RateDownload()
{
    // Must come before the delete, since a running fetch holds d as its context and would call
    // back into freed memory.
    cancel();
    delete d;
}

void RateDownload::start(const QUrl& url)
{
    cancel();
    d->url = url;
    if (!RateAddressAllowed(url)) {
        d->earlyReason = {Message::DownloadAddressRefused, {url.toDisplayString()}};
        // Zero milliseconds still waits for the event loop, so start() returns before failed() is
        // emitted, and running() is true until then.
        d->early.start(0);
        return;
    }
    const Result<const RateNetModule*> loaded = loadModule();
    if (!loaded.ok()) {
        d->earlyReason = loaded.error;
        d->early.start(0);
        return;
    }
    d->module = loaded.value;
    // The module calls back only from the event loop, so fetch is set here before fetched() can
    // clear it.
    d->fetch =
        d->module->start(url, ReferenceRatesDownloadMaxSize, d->timeLimitMs, &Private::fetched, d);
}

void RateDownload::cancel()
{
    d->early.stop();
    if (d->fetch)
        d->module->cancel(d->fetch);
    d->fetch = nullptr;
}

bool RateDownload::running() const
{
    return d->fetch || d->early.isActive();
}

void RateDownload::setTimeLimit(int milliseconds)
{
    d->timeLimitMs = milliseconds;
}

void RateDownload::setModuleFolder(const QString& folder)
{
    // Counts only until the module is loaded, as the folders are not searched after that.
    loader().firstFolder = folder;
}

} // namespace Trelk
