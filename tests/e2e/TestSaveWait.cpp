#include "AtSpi.h"
#include "EndToEnd.h"
#include "HeadlessSway.h"
#include "VirtualDisplay.h"
#include "X11Close.h"
#include "storage/WriteLock.h"
#include "tests/support/Files.h"
#include "tests/support/LockHolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// "OK" on the settings page of the real Plumo while another program holds the writers' lock
// of Money.ini, and real clients act during the wait: the window manager's close (a
// WM_DELETE_WINDOW client message under Xvfb), the compositor's close (sway's kill), pointer
// and keys from the X server, keys from the compositor (wtype), and calls through AT-SPI.
// While the save waits nothing else in the window acts, nothing that arrived meanwhile acts
// after it, and a close is answered when the save ends: closed after success, kept open with
// the reason after a refusal.
class TestSaveWait : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void closeDuringWait_data();
    void closeDuringWait();
    void inputDuringWait_data();
    void inputDuringWait();
    void rateTypedThroughAccessibility();
    void tapeSavePressedThroughAccessibility();

private:
    // Starts Plumo from a new program folder, on the compositor or on the X server, and
    // finds its application, its "OK" and its first rate box on the accessibility bus.
    void startPlumo(bool wayland);
    // Types a rate, lets another program take the lock and presses "OK"; returns once the
    // save waits.
    void startWaitingSave();
    bool saveWaits() const;
    bool shows(const QString& window) const;
    QString moneyIni() const;
    QByteArray moneyIniContent() const;
    QString xdotool(const QStringList& arguments) const;
    // Plumo's X window of that title, or 0.
    quint32 xWindow(const QString& title) const;

    VirtualDisplay m_xvfb;
    HeadlessSway m_sway;
    AtSpiSession m_atSpi;
    QTemporaryDir m_work;
    int m_runs = 0;
    QString m_folder;
    QProcess m_plumo;
    QProcess m_keyboard;
    std::unique_ptr<PlumoTest::LockHolder> m_otherProgram;
    AtSpiRef m_application;
    AtSpiRef m_window;
    AtSpiRef m_ok;
    AtSpiRef m_rate;
};

namespace {

const QByteArray storedRates =
    "[Money]\r\nDollarsUS=1,1\r\nLivreEn=0,85\r\nYen=157,35\r\nDollarsCa=1,47\r\nEuro=1\r\n";
const QString mainWindow = QStringLiteral("Sorvane 1 English");
const QString refusal = QStringLiteral("Settings not saved");

} // namespace

void TestSaveWait::initTestCase()
{
    if (!VirtualDisplay::available() || !HeadlessSway::available())
        QSKIP("Xvfb and sway are needed (scripts/deps.sh installs them)");
    for (const char* tool : {"xdotool", "swaymsg", "wtype", "dbus-daemon"})
        QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(), tool);
    QVERIFY(m_work.isValid());
    QString error;
    QVERIFY2(m_xvfb.start(&error), qPrintable(error));
    QVERIFY2(m_sway.start(&error), qPrintable(error));
    error = m_atSpi.start();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestSaveWait::cleanupTestCase()
{
    m_atSpi.stop();
    m_sway.stop();
    m_xvfb.stop();
}

void TestSaveWait::cleanup()
{
    stopProcess(m_plumo);
    stopProcess(m_keyboard);
    m_otherProgram.reset();
}

QString TestSaveWait::moneyIni() const
{
    return QDir(m_folder).filePath(QStringLiteral("Money.ini"));
}

QByteArray TestSaveWait::moneyIniContent() const
{
    QFile file(moneyIni());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString TestSaveWait::xdotool(const QStringList& arguments) const
{
    return runTool(m_xvfb.environment(), QStringLiteral("xdotool"), arguments, 30000);
}

quint32 TestSaveWait::xWindow(const QString& title) const
{
    return xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--pid"),
                    QString::number(m_plumo.processId()), QStringLiteral("--name"),
                    QLatin1Char('^') + title + QLatin1Char('$')})
        .section(QLatin1Char('\n'), 0, 0)
        .toUInt();
}

void TestSaveWait::startPlumo(bool wayland)
{
    m_folder = m_work.filePath(QStringLiteral("program%1").arg(++m_runs));
    QVERIFY(installProgram(QStringLiteral(PLUMO_BIN_DIR), m_folder, 'B'));
    QVERIFY(PlumoTest::store(moneyIni(), storedRates));

    QProcessEnvironment env = wayland ? m_sway.clientEnvironment() : m_xvfb.environment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_atSpi.sessionAddress());
    env.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
    env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    m_plumo.setProcessEnvironment(env);
    m_plumo.setProcessChannelMode(QProcess::ForwardedChannels);
    m_plumo.start(QDir(m_folder).filePath(QStringLiteral("Plumo")), {});
    QVERIFY2(m_plumo.waitForStarted(), qPrintable(m_plumo.errorString()));
    QVERIFY2(m_atSpi.waitForApplication(QStringLiteral("Plumo"), m_plumo, &m_application),
             "Plumo did not appear on the accessibility bus");
    const bool shown = waitFor(
        [this] {
            for (const AtSpiRef& window : m_atSpi.children(m_application)) {
                if (m_atSpi.name(window) == mainWindow &&
                    (m_atSpi.states(window) & AtSpiSession::Showing)) {
                    m_window = window;
                    return true;
                }
            }
            return false;
        },
        30000);
    QVERIFY2(shown, qPrintable(QStringLiteral("no window \"%1\"").arg(mainWindow)));
    QVERIFY2(
        m_atSpi.find(m_application, QStringLiteral("push button"), QStringLiteral("OK"), &m_ok),
        "no \"OK\"");
    QVERIFY2(m_atSpi.find(m_application, QStringLiteral("text"), QStringLiteral("US Dollars €"),
                          &m_rate),
             "no rate box \"US Dollars €\"");
}

bool TestSaveWait::saveWaits() const
{
    const quint64 states = m_atSpi.states(m_ok);
    return states != 0 && !(states & AtSpiSession::Enabled);
}

bool TestSaveWait::shows(const QString& window) const
{
    return m_atSpi.shownWindows(m_application).contains(window);
}

void TestSaveWait::startWaitingSave()
{
    QVERIFY(m_atSpi.setText(m_rate, QStringLiteral("1,25")));
    QCOMPARE(m_atSpi.text(m_rate), QStringLiteral("1,25"));
    m_otherProgram = std::make_unique<PlumoTest::LockHolder>(Trelk::LockPath(moneyIni()));
    QVERIFY(m_otherProgram->isHolding());
    QVERIFY(m_atSpi.press(m_ok));
    QVERIFY2(waitFor([this] { return saveWaits(); }, 10000), "\"OK\" did not wait for the lock");
}

void TestSaveWait::closeDuringWait_data()
{
    QTest::addColumn<bool>("wayland");
    QTest::addColumn<bool>("lockFreed"); // the other program lets the lock go within the wait
    QTest::newRow("X11, saved: the window closes") << false << true;
    QTest::newRow("X11, refused: the window stays with the reason") << false << false;
    QTest::newRow("Wayland, saved: the window closes") << true << true;
    QTest::newRow("Wayland, refused: the window stays with the reason") << true << false;
}

void TestSaveWait::closeDuringWait()
{
    QFETCH(bool, wayland);
    QFETCH(bool, lockFreed);
    startPlumo(wayland);
    if (QTest::currentTestFailed())
        return;
    quint32 window = 0;
    if (!wayland) {
        window = xWindow(mainWindow);
        QVERIFY2(window != 0, "no X window of Plumo's");
    }
    startWaitingSave();
    if (QTest::currentTestFailed())
        return;

    if (wayland)
        QVERIFY(m_sway.command(QStringLiteral("[pid=%1] kill").arg(m_plumo.processId())));
    else
        QVERIFY(closeWindow(m_xvfb.name(), window));
    QVERIFY2(saveWaits(), "the wait ended before the close was asked");
    if (lockFreed)
        m_otherProgram->release();

    if (lockFreed) {
        QVERIFY2(m_plumo.waitForFinished(60000), "Plumo went on running after the save");
        QCOMPARE(m_plumo.exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_plumo.exitCode(), 0);
        QVERIFY2(moneyIniContent().contains("DollarsUS=1,25"), moneyIniContent().constData());
        return;
    }
    QVERIFY2(
        waitFor([this] { return shows(refusal) || m_plumo.state() != QProcess::Running; }, 30000),
        "no message after the refused save");
    QVERIFY2(m_plumo.state() == QProcess::Running, "Plumo ended after the refused save");
    // Another call makes sure that what came in before it was handled.
    QCOMPARE(m_atSpi.text(m_rate), QStringLiteral("1,25"));
    QVERIFY2(m_plumo.state() == QProcess::Running, "Plumo ended after the refused save");
    QVERIFY(shows(refusal));
    QVERIFY(shows(mainWindow));
    QCOMPARE(moneyIniContent(), storedRates);
}

void TestSaveWait::inputDuringWait_data()
{
    QTest::addColumn<bool>("wayland");
    QTest::addColumn<QStringList>("input"); // xdotool's words, at the middle of "OK"; or wtype's
    QTest::newRow("X11, a second click on OK")
        << false << QStringList{QStringLiteral("click"), QStringLiteral("1")};
    QTest::newRow("X11, Ctrl+PageDown, the next page")
        << false << QStringList{QStringLiteral("key"), QStringLiteral("ctrl+Next")};
    QTest::newRow("Wayland, Ctrl+PageDown, the next page")
        << true
        << QStringList{QStringLiteral("-M"),   QStringLiteral("ctrl"), QStringLiteral("-k"),
                       QStringLiteral("Next"), QStringLiteral("-m"),   QStringLiteral("ctrl")};
}

// Pointer and key input from the display server during a refused wait: after it, with the
// lock free, that input neither saves nor leaves the settings page.
void TestSaveWait::inputDuringWait()
{
    QFETCH(bool, wayland);
    QFETCH(QStringList, input);
    startPlumo(wayland);
    if (QTest::currentTestFailed())
        return;
    if (wayland) {
        // A keyboard that stays while the test runs: each wtype brings a keyboard of its own,
        // and the window would lose the keyboard's focus when the last one went.
        m_keyboard.setProcessEnvironment(m_sway.clientEnvironment());
        m_keyboard.start(QStringLiteral("wtype"), {QStringLiteral("-s"), QStringLiteral("120000")});
        QVERIFY2(m_keyboard.waitForStarted(), qPrintable(m_keyboard.errorString()));
        QVERIFY2(waitFor([this] { return m_atSpi.states(m_window) & AtSpiSession::Active; }, 30000),
                 "the window did not get the keyboard");
    } else {
        // No window manager gives the window the keyboard: the test does.
        const quint32 window = xWindow(mainWindow);
        QVERIFY2(window != 0, "no X window of Plumo's");
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)});
        const QPoint ok = m_atSpi.extents(m_ok).center();
        QVERIFY(!ok.isNull());
        xdotool({QStringLiteral("mousemove"), QString::number(ok.x()), QString::number(ok.y())});
    }
    startWaitingSave();
    if (QTest::currentTestFailed())
        return;

    if (wayland)
        runTool(m_sway.clientEnvironment(), QStringLiteral("wtype"), input, 30000);
    else
        xdotool(input);
    QVERIFY2(saveWaits(), "the wait ended before the input was made");
    QVERIFY2(waitFor([this] { return shows(refusal); }, 30000), "no message after the wait");
    m_otherProgram->release();
    // The server sends events in order: once the message has taken its close, the input
    // that came before it has been handled.
    if (wayland) {
        QVERIFY(m_sway.command(
            QStringLiteral("[pid=%1 title=\"^%2$\"] kill").arg(m_plumo.processId()).arg(refusal)));
    } else {
        const quint32 message = xWindow(refusal);
        QVERIFY2(message != 0, "no X window for the message");
        QVERIFY(closeWindow(m_xvfb.name(), message));
    }
    QVERIFY2(waitFor([this] { return !shows(refusal) && !saveWaits(); }, 30000),
             "the message stayed");

    QCOMPARE(moneyIniContent(), storedRates);
    QVERIFY2(m_atSpi.states(m_ok) & AtSpiSession::Showing, "the settings page is no longer shown");
    QCOMPARE(m_atSpi.shownWindows(m_application), QStringList{mainWindow});
}

// A rate typed through AT-SPI while "OK" waits does not take: the box keeps what is being
// saved, and afterwards shows what Money.ini holds.
void TestSaveWait::rateTypedThroughAccessibility()
{
    startPlumo(false);
    if (QTest::currentTestFailed())
        return;
    startWaitingSave();
    if (QTest::currentTestFailed())
        return;

    m_atSpi.setText(m_rate, QStringLiteral("9,99"));
    const QString duringWait = m_atSpi.text(m_rate);
    QVERIFY2(saveWaits(), "the wait ended before the rate was typed");
    m_otherProgram->release();
    QVERIFY2(waitFor([this] { return !saveWaits(); }, 30000), "the save did not end");

    QCOMPARE(duringWait, QStringLiteral("1,25"));
    QVERIFY2(moneyIniContent().contains("DollarsUS=1,25\r\n"), moneyIniContent().constData());
    QCOMPARE(m_atSpi.text(m_rate), QStringLiteral("1,25"));
}

// "Save the tape", on the calculator page of the same window, pressed through AT-SPI while
// "OK" waits: no save dialog opens, during the wait or after it, and the wait ends in time
// with its message.
void TestSaveWait::tapeSavePressedThroughAccessibility()
{
    startPlumo(false);
    if (QTest::currentTestFailed())
        return;
    // The calculator's keys are made when its page first shows.
    AtSpiRef calculator;
    AtSpiRef settings;
    QVERIFY(m_atSpi.find(m_application, QStringLiteral("page tab"), QStringLiteral("Calculator"),
                         &calculator));
    QVERIFY(m_atSpi.find(m_application, QStringLiteral("page tab"), QStringLiteral("Option"),
                         &settings));
    QVERIFY(m_atSpi.press(calculator));
    AtSpiRef saveTape;
    QVERIFY2(waitFor(
                 [&] {
                     return m_atSpi.find(m_application, QStringLiteral("push button"),
                                         QStringLiteral("Save the tape"), &saveTape);
                 },
                 10000),
             "no \"Save the tape\"");
    QVERIFY(m_atSpi.press(settings));
    QVERIFY(waitFor([this] { return m_atSpi.states(m_ok) & AtSpiSession::Showing; }, 10000));
    startWaitingSave();
    if (QTest::currentTestFailed())
        return;

    // A disabled button may not offer the press at all; either way nothing may open.
    m_atSpi.press(saveTape);
    QVERIFY2(saveWaits(), "the wait ended before the press");
    const auto others = [this] {
        QStringList shown = m_atSpi.shownWindows(m_application);
        shown.removeAll(mainWindow);
        return shown;
    };
    QVERIFY2(waitFor([&] { return !others().isEmpty(); }, 30000), "no message after the wait");
    QCOMPARE(others(), QStringList{refusal});
    QCOMPARE(moneyIniContent(), storedRates);
}

QTEST_GUILESS_MAIN(TestSaveWait)
#include "TestSaveWait.moc"
