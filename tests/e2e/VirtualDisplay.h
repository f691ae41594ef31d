#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>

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

    void stop()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(10000)) {
                m_server.kill();
                m_server.waitForFinished();
            }
        }
        m_name.clear();
    }

private:
    static QString program() { return QStringLiteral("Xvfb"); }

    QProcess m_server;
    QString m_name;
};
