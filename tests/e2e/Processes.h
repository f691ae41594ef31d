#pragma once

#include <QDeadlineTimer>
#include <QProcess>
#include <QTest>
#include <functional>

// Waits for a condition, letting the test's own events run; true once it holds.
inline bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(100);
    }
    return true;
}

// Ends a process the test started: asked first, killed when it does not end in time.
inline void stopProcess(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
    }
}
