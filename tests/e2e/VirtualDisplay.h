#pragma once

#include "EndToEnd.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// An Xvfb server of the test's own. Xvfb picks the display number itself (-displayfd) and
// reports it only once it listens on every socket of that number, so tests that run side by
// side, or other X servers on the machine, never share a display with this one.
class VirtualDisplay
{
public:
    VirtualDisplay() = default;
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    ~VirtualDisplay() { stop(); }

    static bool available() { return !QStandardPaths::findExecutable(program()).isEmpty(); }

    // Starts the server; on failure returns false and says why in `error`.
    bool start(QString* error)
    {
        m_server.setProcessChannelMode(QProcess::SeparateChannels);
        m_server.start(program(), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                   QStringLiteral("-screen"), QStringLiteral("0"),
                                   QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                                   QStringLiteral("tcp")});
        if (!m_server.waitForStarted()) {
            *error = QStringLiteral("Xvfb did not start: ") + m_server.errorString();
            return false;
        }
        QByteArray output;
        while (!output.contains('\n') && m_server.state() == QProcess::Running &&
               m_server.waitForReadyRead(30000))
            output += m_server.readAllStandardOutput();
        output += m_server.readAllStandardOutput();
        bool ok = false;
        const int number = output.trimmed().toInt(&ok);
        if (!output.contains('\n') || !ok || m_server.state() != QProcess::Running) {
            *error = QStringLiteral("Xvfb reported no display: ") +
                     QString::fromLocal8Bit(m_server.readAllStandardError()).trimmed();
            stop();
            return false;
        }
        m_name = QStringLiteral(":%1").arg(number);
        return true;
    }

    // The value for DISPLAY.
    const QString& name() const { return m_name; }

    // The test's environment for a program shown on this display, on X.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_name);
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        return env;
    }

    void stop()
    {
        stopProcess(m_server);
        m_name.clear();
    }

private:
    static QString program() { return QStringLiteral("Xvfb"); }

    QProcess m_server;
    QString m_name;
};

// Runs a tool to its end: its output, trimmed, or nothing when it did not end in time.
inline QString runTool(const QProcessEnvironment& environment, const QString& program,
                       const QStringList& arguments, int timeoutMs)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}
