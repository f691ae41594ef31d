#pragma once

#include "tests/support/TesselIni.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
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

// A program folder as an install has it: Plumo, its library and its print module from the
// build's folder `built`, and, unless `language` is 0, a Tessel.ini that stores it.
inline bool installProgram(const QString& built, const QString& folder, char language)
{
    if (!QDir().mkpath(folder))
        return false;
    for (const char* name : {"Plumo", "libTrelk.so", "libTrelkPrint.so"}) {
        if (!QFile::copy(QDir(built).filePath(QLatin1String(name)),
                         QDir(folder).filePath(QLatin1String(name))))
            return false;
    }
    if (language == 0)
        return true;
    return PlumoTest::WriteTesselIni(folder, QByteArray(1, language));
}
