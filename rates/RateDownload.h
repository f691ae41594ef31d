#pragma once

#include "common/MessageText.h"

#include <QByteArray>
#include <QObject>
#include <QUrl>

namespace Trelk {

// The address of the ECB's daily file, as the build sets it (PLUMO_RATES_URL).
QUrl ReferenceRatesUrl();

// Fetches a reference-rates file when the user asks for it: HTTPS with the system's
// certificates (plain http only for a loopback address), at most 1 MiB and 20 seconds, no
// redirect to plain http. The network code lives in a module loaded on the first start(),
// so that a program start does not pay for it. Exactly one of finished() and failed() is
// emitted per start() unless cancel() comes first, which emits neither.
class RateDownload : public QObject
{
    Q_OBJECT
public:
    explicit RateDownload(QObject* parent = nullptr);
    ~RateDownload() override;

    void start(const QUrl& url = ReferenceRatesUrl());
    void cancel();
    bool running() const;

signals:
    void finished(const QByteArray& content);
    void failed(const Trelk::UserMessage& why); // in the stored language

private:
    struct Private;
    Private* d = nullptr;
};

} // namespace Trelk
