#include "AtSpi.h"
#include "EndToEnd.h"
#include "HeadlessSway.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

// Plumo under a Wayland compositor that draws window frames itself (sway, headless, with
// software rendering): Plumo then does without Qt's OpenGL buffer integration, and so never
// loads Mesa's EGL stack, unless the user chose a buffer integration or frames of Qt's own.
// Plumo's later windows, the About box among them, get their frames from the compositor
// too.
class TestWaylandFrames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void bufferIntegration_data();
    void bufferIntegration();
    void laterWindow();

private:
    QProcessEnvironment plumoEnvironment() const;

    QTemporaryDir m_work;
    HeadlessSway m_sway;
};

namespace {

QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// How the compositor last told the window whose title contains `title` to draw its frame,
// as the client's WAYLAND_DEBUG log shows it: 1 the client draws it, 2 the compositor;
// 0 when it said nothing (or no window has that title).
int frameMode(const QString& log, const QString& title)
{
    static const QRegularExpression titles(
        QStringLiteral(R"re(xdg_toplevel@(\d+)\.set_title\("([^"]*)"\))re"));
    static const QRegularExpression decorations(QStringLiteral(
        R"re(get_toplevel_decoration\(new id zxdg_toplevel_decoration_v1@(\d+), xdg_toplevel@(\d+)\))re"));
    static const QRegularExpression modes(
        QStringLiteral(R"re(zxdg_toplevel_decoration_v1@(\d+)\.configure\((\d+)\))re"));
    QString toplevel;
    for (const auto& match : titles.globalMatch(log)) {
        if (match.captured(2).contains(title))
            toplevel = match.captured(1);
    }
    QString decoration;
    for (const auto& match : decorations.globalMatch(log)) {
        if (!toplevel.isEmpty() && match.captured(2) == toplevel)
            decoration = match.captured(1);
    }
    int mode = 0;
    for (const auto& match : modes.globalMatch(log)) {
        if (!decoration.isEmpty() && match.captured(1) == decoration)
            mode = match.captured(2).toInt();
    }
    return mode;
}

} // namespace

void TestWaylandFrames::initTestCase()
{
    if (!HeadlessSway::available())
        QSKIP("sway is not installed (scripts/deps.sh installs it)");
    QVERIFY(m_work.isValid());
    QString error;
    QVERIFY2(m_sway.start(&error), qPrintable(error));

    const QString folder = m_work.filePath(QStringLiteral("program"));
    QVERIFY(installProgram(QStringLiteral(PLUMO_BIN_DIR), folder, 'B'));
}

void TestWaylandFrames::cleanupTestCase()
{
    m_sway.stop();
}

void TestWaylandFrames::bufferIntegration_data()
{
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("eglLoaded");
    QTest::newRow("Plumo's choice") << QString() << QString() << false;
    QTest::newRow("the user's buffer integration")
        << QStringLiteral("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION") << QStringLiteral("wayland-egl")
        << true;
    QTest::newRow("the user's frames")
        << QStringLiteral("QT_WAYLAND_DISABLE_WINDOWDECORATION") << QStringLiteral("0") << true;
}

QProcessEnvironment TestWaylandFrames::plumoEnvironment() const
{
    QProcessEnvironment env = m_sway.clientEnvironment();
    env.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
    return env;
}

void TestWaylandFrames::bufferIntegration()
{
    QFETCH(QString, variable);
    QFETCH(QString, value);
    QFETCH(bool, eglLoaded);

    QProcessEnvironment env = plumoEnvironment();
    if (!variable.isEmpty())
        env.insert(variable, value);

    const QString log = m_work.filePath(QStringLiteral("plumo.log"));
    QProcess plumo;
    plumo.setProcessEnvironment(env);
    plumo.setStandardOutputFile(QProcess::nullDevice());
    plumo.setStandardErrorFile(log);
    plumo.start(m_work.filePath(QStringLiteral("program/Plumo")), {});
    QVERIFY2(plumo.waitForStarted(), qPrintable(plumo.errorString()));

    // The window is up with its title, and the compositor has configured it (the frame's
    // mode comes in the same batch, before the surface's configure).
    const QRegularExpression configured(QStringLiteral("xdg_surface@\\d+\\.configure\\("));
    const bool shown = waitFor(
        [&] {
            const QString text = readAll(log);
            return (text.contains(QLatin1String(".set_title(\"Sorvane 1 English\")")) &&
                    text.contains(configured)) ||
                   plumo.state() != QProcess::Running;
        },
        60000);
    QVERIFY2(shown && plumo.state() == QProcess::Running, qPrintable(readAll(log).right(2000)));
    const QString maps = readAll(QStringLiteral("/proc/%1/maps").arg(plumo.processId()));
    stopProcess(plumo);

    QCOMPARE(maps.contains(QLatin1String("libEGL_mesa")), eglLoaded);
    // Without Qt's frame, the window still has one: zxdg_toplevel_decoration_v1.configure(2),
    // the compositor draws it. (With Qt's, either may draw it.)
    if (!eglLoaded) {
        QVERIFY2(readAll(log).contains(QRegularExpression(
                     QStringLiteral("zxdg_toplevel_decoration_v1@\\d+\\.configure\\(2\\)"))),
                 "the compositor does not draw Plumo's window frame");
    }
}

void TestWaylandFrames::laterWindow()
{
    // Qt decides about its own frames once, at the first window; the About box, opened
    // later from the main window's "About.." button (pressed through AT-SPI), must follow
    // that decision and not load the EGL stack after all.
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
        QSKIP("dbus-daemon is not installed (scripts/deps.sh installs it)");
    AtSpiSession atSpi;
    const QString busError = atSpi.start();
    QVERIFY2(busError.isEmpty(), qPrintable(busError));

    QProcessEnvironment env = plumoEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), atSpi.sessionAddress());
    env.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
    env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    const QString log = m_work.filePath(QStringLiteral("plumo-about.log"));
    QProcess plumo;
    plumo.setProcessEnvironment(env);
    plumo.setStandardOutputFile(QProcess::nullDevice());
    plumo.setStandardErrorFile(log);
    plumo.start(m_work.filePath(QStringLiteral("program/Plumo")), {});
    QVERIFY2(plumo.waitForStarted(), qPrintable(plumo.errorString()));

    AtSpiRef application;
    const bool registered = waitFor(
        [&] {
            return atSpi.application(QStringLiteral("Plumo"), &application) ||
                   plumo.state() != QProcess::Running;
        },
        60000);
    QVERIFY2(registered && plumo.state() == QProcess::Running,
             qPrintable(readAll(log).right(2000)));
    QVERIFY2(
        waitFor([&] { return frameMode(readAll(log), QStringLiteral("Sorvane 1")) != 0; }, 60000),
        "the compositor never told the main window who draws its frame");
    QCOMPARE(frameMode(readAll(log), QStringLiteral("Sorvane 1")), 2);

    AtSpiRef about;
    QVERIFY2(
        atSpi.find(application, QStringLiteral("push button"), QStringLiteral("About.."), &about),
        "no \"About..\" button");
    QVERIFY(atSpi.press(about));
    QVERIFY2(waitFor([&] { return frameMode(readAll(log), QStringLiteral("About")) != 0; }, 30000),
             qPrintable(QStringLiteral("the About box has no frame from the compositor: ") +
                        readAll(log).right(2000)));
    // Still open: it was not torn down for a frame of Qt's own.
    QVERIFY(plumo.state() == QProcess::Running);
    const QString maps = readAll(QStringLiteral("/proc/%1/maps").arg(plumo.processId()));
    stopProcess(plumo);
    atSpi.stop();

    QCOMPARE(frameMode(readAll(log), QStringLiteral("About")), 2);
    QVERIFY2(!maps.contains(QLatin1String("libEGL_mesa")),
             "the About box made Plumo load the EGL stack");
    QVERIFY2(!maps.contains(QLatin1String("wayland-decoration-client")),
             "Plumo loaded a plugin to draw a window frame of its own");
}

QTEST_GUILESS_MAIN(TestWaylandFrames)
#include "TestWaylandFrames.moc"
