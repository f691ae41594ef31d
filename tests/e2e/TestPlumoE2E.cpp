/*
 * Starts Plumo and checks it from outside: its window through X, its loaded files and signal mask
 * through /proc, its exit code, and the files it leaves behind. The tests share just the virtual
 * display; each has its own program folder and processes, so they don't depend on one another's
 * order. Each goes the same way: install, start, find the window by process and title, check,
 * close the window, and wait for a clean exit. What must be seen in the running process is read
 * before the close, and the cache folder after the exit.
 */
#include "EndToEnd.h"
#include "VirtualDisplay.h"
#include "X11Close.h"
#include "tests/support/Unprivileged.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

// The real Plumo, started from a temporary program folder on a virtual display.
class TestPlumoE2E : public QObject
{
    Q_OBJECT

private:
    VirtualDisplay m_xvfb;

    QString run(const QString& program, const QStringList& arguments, int timeoutMs) const
    {
        return runTool(m_xvfb.environment(), program, arguments, timeoutMs);
    }

    // Fills `folder` from the folder that holds the built program; a temporary folder that could
    // not be made gives false before anything is copied. In the tests below 'B' leads to an
    // English window, and 0 leaves the choice to the first start.
    static bool install(const QTemporaryDir& folder, char language)
    {
        return folder.isValid() && installProgram(QFileInfo(QStringLiteral(PLUMO_PROGRAM)).path(),
                                                  folder.path(), language);
    }

    // The first of Plumo's windows titled `title` (a regular expression), or 0.
    quint32 findWindow(const QProcess& plumo, const QString& title) const
    {
        // --sync makes xdotool wait until a window matches, so the wait for a slow start lies
        // here, limited by the 60 seconds. --all asks for process, title and visibility together;
        // without it one match would be enough.
        const QString found =
            run(QStringLiteral("xdotool"),
                {QStringLiteral("search"), QStringLiteral("--sync"),
                 QStringLiteral("--onlyvisible"), QStringLiteral("--all"), QStringLiteral("--pid"),
                 QString::number(plumo.processId()), QStringLiteral("--name"), title},
                60000);
        // xdotool prints one id per line, and the first is taken. Empty output splits into a
        // single empty string, which converts to 0, the value for no window.
        return found.split(QLatin1Char('\n')).first().toUInt();
    }

    // The width and height of the first icon of the window's _NET_WM_ICON; empty without one.
    static QSize iconSize(const QString& display, quint32 window)
    {
        // xcb_connect returns a connection object even when it fails, so the error is asked for
        // separately, and xcb_disconnect is due in both cases.
        xcb_connection_t* connection = xcb_connect(display.toLocal8Bit().constData(), nullptr);
        QSize size;
        if (!xcb_connection_has_error(connection)) {
            // The atom is looked up without being created. If no client has made it, the atom is
            // 0, the property request fails, and the size stays empty.
            const char name[] = "_NET_WM_ICON";
            xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
                connection, xcb_intern_atom(connection, 1, strlen(name), name), nullptr);
            if (atom) {
                // Asks for the first two 32-bit values, width and height, and leaves the pixels
                // that follow on the server.
                xcb_get_property_reply_t* reply = xcb_get_property_reply(
                    connection,
                    xcb_get_property(connection, 0, window, atom->atom, XCB_ATOM_CARDINAL, 0, 2),
                    nullptr);
                // Two values of 4 bytes make the 8 expected here; a property that is missing,
                // shorter or of another format must not be read as a size.
                if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 8) {
                    const auto* value = static_cast<const quint32*>(xcb_get_property_value(reply));
                    size = QSize(int(value[0]), int(value[1]));
                }
                // xcb hands its replies to the caller to free, and free accepts the null of a
                // failed request.
                free(reply);
            }
            free(atom);
        }
        xcb_disconnect(connection);
        return size;
    }

private slots:
    void initTestCase()
    {
        // Without Xvfb the whole class is skipped, but with Xvfb and no xdotool it fails, since no
        // test could find its window.
        if (!VirtualDisplay::available())
            QSKIP("Xvfb is not installed");
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
                 "xdotool is needed to find the window");
        QString error;
        QVERIFY2(m_xvfb.start(&error), qPrintable(error));
    }

    void cleanupTestCase() { m_xvfb.stop(); }

    void mapsWindowAndEndsWhenClosed()
    {
        // Declared before the process and so destroyed after it: when a check returns early,
        // QProcess first kills Plumo, then the folder is removed.
        QTemporaryDir folder;
        QVERIFY(install(folder, 'B'));
        const QString program = folder.filePath(QStringLiteral("Plumo"));

        QProcess plumo;
        plumo.setProcessEnvironment(m_xvfb.environment());
        plumo.setProcessChannelMode(QProcess::ForwardedChannels);
        plumo.start(program, {});
        QVERIFY(plumo.waitForStarted());

        // The title is anchored at both ends, so a longer title that merely contains these words
        // doesn't match.
        const quint32 window = findWindow(plumo, QStringLiteral("^Sorvane 1 English$"));
        QVERIFY2(window != 0, "Plumo mapped no window titled \"Sorvane 1 English\"");
        bool ok = false;

        const QString geometry =
            run(QStringLiteral("xdotool"),
                {QStringLiteral("getwindowgeometry"), QString::number(window)}, 30000);
        QVERIFY2(geometry.contains(QStringLiteral("Geometry: 396x371")), qPrintable(geometry));
        // The window manager has the application's icon.
        QCOMPARE(iconSize(m_xvfb.name(), window), QSize(128, 128));

        // The panels are up, and printing is loaded only on the first print.
        QFile maps(QStringLiteral("/proc/%1/maps").arg(plumo.processId()));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        // The list names each file mapped into the process, and so shows which libraries and
        // translations have been loaded up to now.
        const QByteArray mapped = maps.readAll();
        // The leading slash and the ".so" pin the name down: libTrelkPrint.so, which must be
        // absent, would not match here.
        QVERIFY(mapped.contains("/libTrelk.so"));
        QVERIFY2(!mapped.contains("PrintSupport"), "Plumo loaded Qt Print Support at start");
        QVERIFY(!mapped.contains("libTrelkPrint.so"));
        // Qt speaks English without a translation.
        QVERIFY2(!mapped.contains("/qtbase_"), "Plumo in English loaded a Qt translation");

        QVERIFY(plumo.state() == QProcess::Running);
        // A file-size limit makes a save fail with a message instead of ending Plumo (and
        // losing the tape): the program ignores the signal the limit sends.
        QFile status(QStringLiteral("/proc/%1/status").arg(plumo.processId()));
        QVERIFY(status.open(QIODevice::ReadOnly));
        const QByteArray statusText = status.readAll();
        const qsizetype at = statusText.indexOf("SigIgn:");
        QVERIFY(at >= 0);
        // The value lies between the 7 characters of "SigIgn:" and the line break: a tab, which
        // trimmed removes, and hexadecimal digits.
        const quint64 ignored = statusText.mid(at + 7, statusText.indexOf('\n', at) - at - 7)
                                    .trimmed()
                                    .toULongLong(&ok, 16);
        QVERIFY(ok);
        // Signal n is bit n - 1 of the mask. Where SIGXFSZ is 25, that is bit 24, or 1000000 in
        // hexadecimal; a mask of 1001000 has it set, along with signal 13.
        QVERIFY2(ignored & (quint64(1) << (SIGXFSZ - 1)), "Plumo does not ignore SIGXFSZ");

        QVERIFY(closeWindow(m_xvfb.name(), window));
        // This search runs without --sync, so it returns at once with an empty result if no window
        // is left.
        if (!plumo.waitForFinished(60000)) {
            // Tell a close that never arrived from an exit that hangs.
            const bool shown = !run(QStringLiteral("xdotool"),
                                    {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                     QStringLiteral("--pid"), QString::number(plumo.processId())},
                                    30000)
                                    .isEmpty();
            QFAIL(shown ? "Plumo went on running with its window still shown"
                        : "Plumo went on running after its window was gone");
        }
        // Checked first because the exit code means something just after a normal exit, not after
        // a crash.
        QCOMPARE(plumo.exitStatus(), QProcess::NormalExit);
        QCOMPARE(plumo.exitCode(), 0);
    }

    // The settings files are all a start keeps: the user's cache folder stays empty, at a
    // first start and at the next.
    void startWritesNothingToCacheFolder()
    {
        QTemporaryDir folder;
        QVERIFY(install(folder, 'B'));
        QTemporaryDir cache;
        QVERIFY(cache.isValid());
        QProcessEnvironment environment = m_xvfb.environment();
        // Moves the user's cache folder to an empty one, so whatever turns up there comes from
        // these starts.
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), cache.path());
        // Both starts use the same program folder, so the second finds the settings the first one
        // stored.
        for (int start = 1; start <= 2; ++start) {
            QProcess plumo;
            plumo.setProcessEnvironment(environment);
            plumo.setProcessChannelMode(QProcess::ForwardedChannels);
            plumo.start(folder.filePath(QStringLiteral("Plumo")), {});
            QVERIFY(plumo.waitForStarted());
            const quint32 window = findWindow(plumo, QStringLiteral("^Sorvane 1 English$"));
            QVERIFY2(window != 0, "Plumo mapped no window titled \"Sorvane 1 English\"");
            QVERIFY(closeWindow(m_xvfb.name(), window));
            QVERIFY(plumo.waitForFinished(60000));
            QCOMPARE(plumo.exitCode(), 0);
            // Hidden entries, broken links and folders count as well, so even an empty subfolder
            // fails the test. The search comes after the exit, to include what is written while
            // closing.
            QDirIterator found(
                cache.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                QDirIterator::Subdirectories);
            QStringList written;
            while (found.hasNext())
                written << QDir(cache.path()).relativeFilePath(found.next());
            QVERIFY2(
                written.isEmpty(),
                qPrintable(QStringLiteral("start %1 wrote %2").arg(start).arg(written.join(u' '))));
        }
    }

    // A system install: a program folder the user may not write, with no Tessel.ini. The
    // user's first start stores the locale's language in their own settings folder, and
    // the window starts in it.
    void systemInstallFirstStart()
    {
        // Permission bits don't hold root back, so the read-only folder below would prove nothing
        // under root.
        if (PlumoTest::rerunUnprivileged())
            return;
        QTemporaryDir folder;
        QVERIFY(install(folder, 0));
        // Reading and entering the folder stay allowed, which starting the program needs; without
        // write permission no file can be created in it.
        QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner |
                                                         QFile::ReadOther | QFile::ExeOther));
        QTemporaryDir config;
        QVERIFY(config.isValid());

        QProcess plumo;
        QProcessEnvironment environment = m_xvfb.environment();
        // Both variables take precedence over LANG for the language of messages, so an inherited
        // one could override the German set here.
        environment.remove(QStringLiteral("LC_ALL"));
        environment.remove(QStringLiteral("LC_MESSAGES"));
        environment.insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
        // Keeps the settings of whoever runs the test out of it, and lets the stored file be
        // checked below.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        plumo.setProcessEnvironment(environment);
        plumo.setProcessChannelMode(QProcess::ForwardedChannels);
        plumo.start(folder.filePath(QStringLiteral("Plumo")), {});
        QVERIFY(plumo.waitForStarted());
        const quint32 window = findWindow(plumo, QStringLiteral("^Sorvane 1 Deutsch$"));
        // Writing is allowed again before the window check can end the test, because QTemporaryDir
        // could not delete the files in a read-only folder.
        QFile::setPermissions(folder.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY2(window != 0, "Plumo mapped no window titled \"Sorvane 1 Deutsch\"");
        // Qt's own words are German from the start.
        QFile maps(QStringLiteral("/proc/%1/maps").arg(plumo.processId()));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        QVERIFY2(maps.readAll().contains("/qtbase_de.qm"),
                 "Plumo in German loaded no Qt translation");

        QFile tessel(config.filePath(QStringLiteral("plumo/Tessel.ini")));
        QVERIFY(tessel.open(QIODevice::ReadOnly));
        // Compared byte for byte, line ends included: C is the value stored for Deutsch, and the
        // first start must write nothing else to this file.
        QCOMPARE(tessel.readAll(), QByteArray("[Langue]\r\nValue=C\r\n"));
        // The choice belongs to the user, so the shared program folder must not get a copy.
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("Tessel.ini"))));

        QVERIFY(closeWindow(m_xvfb.name(), window));
        QVERIFY(plumo.waitForFinished(60000));
        QCOMPARE(plumo.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestPlumoE2E)
#include "TestPlumoE2E.moc"
