/*
 * Runs a private sway for a test and hands Wayland clients the environment that leads to it.
 * start() writes a config, launches sway with a temporary folder as its runtime folder and home,
 * and polls that folder until a Wayland socket appears, whose name it keeps. clientEnvironment()
 * passes that name on, and command() looks up sway's IPC socket in the same folder, so both need a
 * start() that succeeded.
 */
#pragma once

#include "EndToEnd.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <pwd.h>
#include <unistd.h>

// A sway of the test's own: headless, with software rendering and no input devices, in a
// runtime folder of its own that "nobody" can reach. sway refuses to run as root, so as root
// (CI) it runs as "nobody".
class HeadlessSway
{
public:
    HeadlessSway() = default;
    HeadlessSway(const HeadlessSway&) = delete;
    HeadlessSway& operator=(const HeadlessSway&) = delete;
    ~HeadlessSway() { stop(); }

    // Only looks for the executable on the PATH, so true does not promise that start() succeeds.
    static bool available()
    {
        return !QStandardPaths::findExecutable(QStringLiteral("sway")).isEmpty();
    }

    // Starts sway and waits for its Wayland socket; on failure returns false and says why in
    // `error`.
    bool start(QString* error)
    {
        if (!m_runtime.isValid()) {
            *error = QStringLiteral("no runtime folder for sway");
            return false;
        }
        const QString configPath = m_runtime.filePath(QStringLiteral("config"));
        QFile config(configPath);
        if (!config.open(QIODevice::WriteOnly)) {
            *error = configPath + QStringLiteral(": cannot be written");
            return false;
        }
        // Passed with -c, this one line is sway's whole configuration, in place of the user's or
        // the system's.
        config.write("xwayland disable\n");
        config.close();

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        env.insert(QStringLiteral("HOME"), m_runtime.path());
        env.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
        env.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
        env.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
        m_sway.setProcessEnvironment(env);
        m_sway.setStandardOutputFile(logPath());
        m_sway.setStandardErrorFile(logPath(), QIODevice::Append);
        const QStringList sway{QStringLiteral("sway"), QStringLiteral("-c"), configPath};
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            if (!nobody) {
                *error = QStringLiteral("no user \"nobody\"");
                return false;
            }
            // QTemporaryDir makes its folder accessible to its owner alone, so "nobody" must own
            // it before sway starts, or sway could neither read the config nor create its sockets.
            for (const QString& path : {m_runtime.path(), configPath}) {
                if (::chown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid) !=
                    0) {
                    *error = path + QStringLiteral(": cannot be given to \"nobody\"");
                    return false;
                }
            }
            // setpriv replaces itself with sway, so m_sway is sway's own process and stop()
            // signals it directly.
            m_sway.start(QStringLiteral("setpriv"),
                         QStringList{QStringLiteral("--reuid=%1").arg(nobody->pw_uid),
                                     QStringLiteral("--regid=%1").arg(nobody->pw_gid),
                                     QStringLiteral("--clear-groups")} +
                             sway);
        } else {
            m_sway.start(sway.first(), sway.mid(1));
        }
        // This shows only that the program was launched; whether sway serves clients is settled by
        // the wait for its socket.
        if (!m_sway.waitForStarted()) {
            *error = m_sway.errorString();
            return false;
        }
        const bool listening = waitFor(
            [this] {
                m_socket = firstEntry(QStringLiteral("wayland-*"), QStringLiteral(".lock"));
                // An early exit of sway also ends the wait, instead of using up the 30 seconds, so
                // a true result still needs the check for an empty m_socket.
                return !m_socket.isEmpty() || m_sway.state() != QProcess::Running;
            },
            30000);
        if (!listening || m_socket.isEmpty()) {
            *error = QStringLiteral("sway did not come up: ") + log();
            return false;
        }
        return true;
    }

    void stop() { stopProcess(m_sway); }

    // The environment for a Wayland client of this sway, from the test's own.
    QProcessEnvironment clientEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "QT_WAYLAND_CLIENT_BUFFER_INTEGRATION",
                                 "QT_WAYLAND_DISABLE_WINDOWDECORATION", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        // WAYLAND_DISPLAY holds a bare name such as "wayland-1", which clients resolve against
        // XDG_RUNTIME_DIR, so the two must be set together.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), m_socket);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        return env;
    }

    // Runs a sway command through sway's own socket, as swaymsg does; true when sway did it.
    bool command(const QString& command) const
    {
        const QString socket = firstEntry(QStringLiteral("sway-ipc.*.sock"), QString());
        if (socket.isEmpty())
            return false;
        QProcess swaymsg;
        swaymsg.start(QStringLiteral("swaymsg"),
                      {QStringLiteral("-s"), QDir(m_runtime.path()).filePath(socket), command});
        // False as well when swaymsg cannot start, crashes or takes longer than 30 seconds.
        return swaymsg.waitForFinished(30000) && swaymsg.exitStatus() == QProcess::NormalExit &&
               swaymsg.exitCode() == 0;
    }

    // What sway has written so far, or an empty text when the log cannot be opened.
    QString log() const
    {
        QFile file(logPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private:
    QString logPath() const { return m_runtime.filePath(QStringLiteral("sway.log")); }

    // The first entry of the runtime folder that matches `pattern`, skipping names that end
    // in `skippedEnd`.
    QString firstEntry(const QString& pattern, const QString& skippedEnd) const
    {
        // Sockets count as system files for QDir, so Files alone would miss them. With "wayland-1"
        // and "wayland-1.lock" present, skipping ".lock" leaves "wayland-1"; with only the lock
        // file there, the result is empty and start() keeps polling.
        const QStringList entries =
            QDir(m_runtime.path()).entryList({pattern}, QDir::System | QDir::Files);
        for (const QString& entry : entries) {
            if (skippedEnd.isEmpty() || !entry.endsWith(skippedEnd))
                return entry;
        }
        return {};
    }

    // Declared before m_sway so that it is destroyed after it: the folder goes only once the
    // process has ended.
    QTemporaryDir m_runtime;
    QString m_socket;
    QProcess m_sway;
};
