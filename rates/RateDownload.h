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

    // The time limit of the next start(), in milliseconds (DefaultTimeLimitMs unless set).
    static constexpr int DefaultTimeLimitMs = 20000;
    void setTimeLimit(int milliseconds);

    // A folder where the network module is looked for before the folder of this code and
    // the program's: for a tool installed apart from the program folder. Empty: none.
    static void setModuleFolder(const QString& folder);

signals:
    void finished(const QByteArray& content);
    void failed(const Trelk::UserMessage& why); // in the stored language

private:
    struct Private;
    Private* d = nullptr;
};

} // namespace Trelk
