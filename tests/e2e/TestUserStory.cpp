#include "VirtualDisplay.h"
#include "tests/support/Files.h"
#include "tests/support/TesselIni.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <functional>

// A user's session with the real Plumo, installed as the installer lays it out and driven
// on a virtual display with real pointer and key events: the keypad and "=", a conversion
// whose result travels to the tape through the clipboard, the tape saved through the save
// dialog, and a language saved on the settings page that reaches the window title; then
// reference rates read through the real file dialog into the grid and saved with OK.
class TestUserStory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void keypadConverterTapeAndLanguage();
    // Goes on in the session the slot before leaves open.
    void referenceRatesFromAFile();

private:
    struct Place
    {
        int left, top, width, height; // twips
    };

    QProcessEnvironment environment() const;
    QString xdotool(const QStringList& arguments, int timeoutMs = 30000);
    QStringList visibleWindows();
    // Fails with the titles of any window Plumo shows besides its main window.
    void expectNoOtherWindow(const char* step);
    bool waitFor(const std::function<bool()>& condition, int timeoutMs);
    // The window Plumo maps next besides those of `before`; empty when none comes.
    QString newWindow(const QStringList& before);
    void calibrate();
    // Clicks the middle of a control given in twips on a panel placed at `panel` on its page.
    void click(QPoint panel, Place control);
    void clickAt(QPoint window);
    void keys(const QStringList& names);
    void type(const QString& text);

    VirtualDisplay m_xvfb;
    QTemporaryDir m_home;
    QString m_folder;
    QProcess m_plumo;
    QString m_window;
    QPoint m_page; // the pages' top left corner in the window
};

namespace {

int px(int twips)
{
    return twips / 15;
}

// Where the host puts each panel on its page, in twips from the page's top left corner.
const QPoint calculatorPanel(0, 0);
const QPoint converterPanel(120, 120);
const QPoint optionPanel(0, 120);

} // namespace

QProcessEnvironment TestUserStory::environment() const
{
    QProcessEnvironment env = m_xvfb.environment();
    env.insert(QStringLiteral("HOME"), m_home.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.filePath(QStringLiteral("runtime")));
    // German number forms: the decimal comma on the keypad, in the rates and on the tape.
    env.insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
    for (const char* name :
         {"LC_ALL", "LC_NUMERIC", "LANGUAGE", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"})
        env.remove(QString::fromLatin1(name));
    return env;
}

QString TestUserStory::xdotool(const QStringList& arguments, int timeoutMs)
{
    return runTool(environment(), QStringLiteral("xdotool"), arguments, timeoutMs);
}

QStringList TestUserStory::visibleWindows()
{
    return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--pid"), QString::number(m_plumo.processId())})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void TestUserStory::expectNoOtherWindow(const char* step)
{
    QStringList others;
    for (const QString& w : visibleWindows())
        if (w != m_window)
            others << xdotool({QStringLiteral("getwindowname"), w});
    QVERIFY2(others.isEmpty(),
             qPrintable(QStringLiteral("after %1 Plumo shows: %2")
                            .arg(QString::fromLatin1(step), others.join(QStringLiteral(", ")))));
}

bool TestUserStory::waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs || m_plumo.state() != QProcess::Running)
            return false;
        QThread::msleep(100);
    }
    return true;
}

QString TestUserStory::newWindow(const QStringList& before)
{
    QString found;
    waitFor(
        [&] {
            for (const QString& w : visibleWindows())
                if (w != m_window && !before.contains(w))
                    found = w;
            return !found.isEmpty();
        },
        30000);
    return found;
}

// The pages' corner depends on the tab row's height, which the style and the fonts decide.
// The settings page shows first; the black frame its panel draws 120 twips inside the
// panel gives the corner.
void TestUserStory::calibrate()
{
    const QString shot = m_home.filePath(QStringLiteral("start.png"));
    QProcess import;
    import.setProcessEnvironment(environment());
    import.start(QStringLiteral("import"), {QStringLiteral("-window"), m_window, shot});
    QVERIFY(import.waitForFinished(30000));
    const QImage image(shot);
    QVERIFY2(!image.isNull(), "no screenshot of the window");
    // A line, not a stroke of the tab captions: three dark pixels 40 apart along it.
    auto dark = [&image](int x, int y) {
        return image.valid(x, y) && qGray(image.pixel(x, y)) < 40;
    };
    const int middle = image.width() / 2;
    int frameTop = -1;
    for (int y = 0; y < image.height() && frameTop < 0; ++y)
        if (dark(middle - 40, y) && dark(middle, y) && dark(middle + 40, y))
            frameTop = y;
    QVERIFY2(frameTop >= 0, "the settings panel's frame was not found");
    int frameLeft = -1;
    for (int x = 0; x < middle && frameLeft < 0; ++x)
        if (dark(x, frameTop + 40) && dark(x, frameTop + 80) && dark(x, frameTop + 120))
            frameLeft = x;
    QVERIFY2(frameLeft >= 0, "the settings panel's frame was not found");
    m_page = QPoint(frameLeft - px(optionPanel.x() + 120), frameTop - px(optionPanel.y() + 120));
    QVERIFY2(
        m_page.x() >= 0 && m_page.x() < 10 && m_page.y() > 10 && m_page.y() < 60,
        qPrintable(QStringLiteral("unlikely page corner %1,%2").arg(m_page.x()).arg(m_page.y())));
}

void TestUserStory::clickAt(QPoint window)
{
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), m_window,
             QString::number(window.x()), QString::number(window.y()), QStringLiteral("click"),
             QStringLiteral("1")});
}

void TestUserStory::click(QPoint panel, Place control)
{
    clickAt(m_page + QPoint(px(panel.x() + control.left + control.width / 2),
                            px(panel.y() + control.top + control.height / 2)));
}

void TestUserStory::keys(const QStringList& names)
{
    xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50")} +
            names);
}

void TestUserStory::type(const QString& text)
{
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
}

void TestUserStory::initTestCase()
{
    if (!VirtualDisplay::available() ||
        QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("import")).isEmpty())
        QSKIP("Xvfb, xdotool and ImageMagick's import are needed");
    QVERIFY(m_home.isValid());
    QVERIFY(QDir().mkpath(m_home.filePath(QStringLiteral("home"))));
    QVERIFY(QDir().mkpath(m_home.filePath(QStringLiteral("runtime"))));
    QFile::setPermissions(m_home.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QString error;
    QVERIFY2(m_xvfb.start(&error), qPrintable(error));

    // The installer's program folder: the program, its library and print module, the
    // read-me documents and the two settings files.
    m_folder = m_home.filePath(QStringLiteral("home/.local/lib/plumo"));
    QVERIFY(QDir().mkpath(m_folder));
    const QDir built(QStringLiteral(PLUMO_BIN_DIR));
    for (const QString& name : {QStringLiteral("Plumo"), QStringLiteral("libTrelk.so"),
                                QStringLiteral("libTrelkPrint.so")})
        QVERIFY2(QFile::copy(built.filePath(name), QDir(m_folder).filePath(name)),
                 qPrintable(name));
    for (const QString& name : {QStringLiteral("Sorvane.pdf"), QStringLiteral("SorvaneEn.pdf"),
                                QStringLiteral("SorvaneJa.pdf")})
        QFile::copy(built.filePath(name), QDir(m_folder).filePath(name));
    QVERIFY(PlumoTest::WriteTesselIni(m_folder, "B"));
    QVERIFY(PlumoTest::store(
        QDir(m_folder).filePath(QStringLiteral("Money.ini")),
        "[Money]\r\nDollarsUS=0,92\r\nLivreEn=0,85\r\nYen=157,35\r\nDollarsCa=1,47\r\nEuro=1\r\n"));
}

void TestUserStory::cleanupTestCase()
{
    if (m_plumo.state() == QProcess::Running) {
        m_plumo.terminate();
        if (!m_plumo.waitForFinished(10000)) {
            m_plumo.kill();
            m_plumo.waitForFinished();
        }
    }
    m_xvfb.stop();
}

void TestUserStory::keypadConverterTapeAndLanguage()
{
    m_plumo.setProcessEnvironment(environment());
    m_plumo.setWorkingDirectory(m_home.filePath(QStringLiteral("home")));
    m_plumo.setProcessChannelMode(QProcess::ForwardedChannels);
    m_plumo.start(QDir(m_folder).filePath(QStringLiteral("Plumo")), {});
    QVERIFY(m_plumo.waitForStarted());
    m_window = xdotool({QStringLiteral("search"), QStringLiteral("--sync"),
                        QStringLiteral("--onlyvisible"), QStringLiteral("--all"),
                        QStringLiteral("--pid"), QString::number(m_plumo.processId()),
                        QStringLiteral("--name"), QStringLiteral("^Sorvane 1 English$")},
                       60000)
                   .section(QLatin1Char('\n'), 0, 0);
    QVERIFY2(!m_window.isEmpty(), "Plumo mapped no window titled \"Sorvane 1 English\"");
    calibrate();
    if (QTest::currentTestFailed())
        return;
    const QPoint firstTab(m_page.x() + 10, m_page.y() / 2);

    // "Option" page: mark "Deutsh", press Save; the host's title follows within its timer's
    // second.
    click(optionPanel, {360, 3120, 1815, 255});
    click(optionPanel, {3480, 2640, 1095, 375});
    const auto title = [this] { return xdotool({QStringLiteral("getwindowname"), m_window}); };
    QVERIFY2(waitFor([&] { return title() == QStringLiteral("Sorvane 1 Deutsch"); }, 10000),
             qPrintable(QStringLiteral("the title stayed \"%1\"").arg(title())));
    QFile tessel(QDir(m_folder).filePath(QStringLiteral("Tessel.ini")));
    QVERIFY(tessel.open(QIODevice::ReadOnly));
    QVERIFY2(tessel.readAll().contains("Value=C"), "Tessel.ini does not hold the letter C");
    expectNoOtherWindow("saving the settings");
    if (QTest::currentTestFailed())
        return;

    // "Calculator" page: 1 . 5 X 4 + 2 =
    clickAt(firstTab);
    const Place keypad[] = {
        {720, 3240, 375, 375},  // 1
        {5040, 3240, 375, 330}, // .
        {2640, 3240, 375, 375}, // 5
        {2160, 3720, 375, 375}, // X
        {2160, 3240, 375, 375}, // 4
        {1200, 3720, 375, 360}, // +
        {1200, 3240, 375, 375}, // 2
        {5040, 3720, 375, 375}, // =
    };
    for (const Place& key : keypad)
        click(calculatorPanel, key);

    // "Converter Pro" page (the keys left the focus in the entry line, inside the tabs):
    // 100, then "€ to ¥", the sixth entry of the currency list, chosen from its open list.
    keys({QStringLiteral("ctrl+Tab")});
    const QPoint frame(converterPanel.x() + 360, converterPanel.y() + 240);
    const Place amount{120, 240, 4455, 375};
    click(frame, amount);
    keys({QStringLiteral("ctrl+a")});
    type(QStringLiteral("100"));
    click(frame, {120, 720, 1500, 360}); // the text part of the currency list
    keys({QStringLiteral("F4"), QStringLiteral("Home"), QStringLiteral("Down"),
          QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"),
          QStringLiteral("Down"), QStringLiteral("Return")});
    click(frame, amount);
    keys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")});

    // Back on the calculator, the result is pasted into the entry line and evaluated.
    clickAt(firstTab);
    click(calculatorPanel, {240, 240, 5295, 735});
    keys({QStringLiteral("ctrl+v")});
    click(calculatorPanel, {5040, 3720, 375, 375});

    QTest::qWait(500);
    expectNoOtherWindow("the conversion and the paste");
    if (QTest::currentTestFailed())
        return;

    // Save the tape: the save dialog opens with the file name field focused.
    const QStringList before = visibleWindows();
    click(calculatorPanel, {5040, 4560, 495, 375});
    QString dialog;
    QVERIFY2(waitFor(
                 [&] {
                     for (const QString& w : visibleWindows())
                         if (w != m_window && !before.contains(w))
                             dialog = w;
                     return !dialog.isEmpty();
                 },
                 30000),
             "the save dialog did not open");
    QTest::qWait(500);
    const QString tapeFile = m_home.filePath(QStringLiteral("home/tape.txt"));
    type(tapeFile);
    keys({QStringLiteral("Return")});
    QVERIFY2(waitFor([&] { return QFile::exists(tapeFile); }, 15000), "no tape file was written");

    QFile tape(tapeFile);
    QVERIFY(tape.open(QIODevice::ReadOnly));
    QCOMPARE(tape.readAll(), QByteArray("\r\n1,5*4+2=8\r\n15735,00=15735\r\n"));
    QVERIFY(m_plumo.state() == QProcess::Running);
}

void TestUserStory::referenceRatesFromAFile()
{
    QVERIFY2(!m_window.isEmpty() && m_plumo.state() == QProcess::Running,
             "the session before did not leave Plumo running");
    const QString daily = m_home.filePath(QStringLiteral("home/eurofxref-daily.xml"));
    QVERIFY(QFile::copy(QStringLiteral(PLUMO_RATES_DATA "/eurofxref-daily-2021-03-30.xml"), daily));
    const QString moneyIni = QDir(m_folder).filePath(QStringLiteral("Money.ini"));
    const QByteArray before = PlumoTest::contentOf(moneyIni);

    // From the calculator to the "Option" page; its button below Cancel opens the dialog,
    // whose first control, "Open a file...", opens the file dialog.
    keys({QStringLiteral("ctrl+Tab"), QStringLiteral("ctrl+Tab")});
    const QStringList main = visibleWindows();
    click(optionPanel, {3480, 3720, 1095, 375});
    const QString rates = newWindow(main);
    QVERIFY2(!rates.isEmpty(), "the reference-rates dialog did not open");
    QCOMPARE(xdotool({QStringLiteral("getwindowname"), rates}), QStringLiteral("Referenzkurse"));
    QTest::qWait(500);
    keys({QStringLiteral("space")});
    const QString files = newWindow(main + QStringList{rates});
    QVERIFY2(!files.isEmpty(), "the file dialog did not open");
    QTest::qWait(500);
    type(daily);
    keys({QStringLiteral("Return")});
    QVERIFY2(waitFor([&] { return !visibleWindows().contains(files); }, 15000),
             "the file dialog stayed open");
    QTest::qWait(500);
    // Download, the preview, "Put into the grid".
    keys({QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"),
          QStringLiteral("space")});
    QVERIFY2(waitFor([&] { return !visibleWindows().contains(rates); }, 15000),
             "the reference-rates dialog stayed open");
    QCOMPARE(PlumoTest::contentOf(moneyIni), before);

    click(optionPanel, {3480, 2640, 1095, 375}); // OK
    QVERIFY2(waitFor([&] { return PlumoTest::contentOf(moneyIni) != before; }, 15000),
             "OK did not store the rates");
    const QByteArray saved = PlumoTest::contentOf(moneyIni);
    QVERIFY2(saved.startsWith("[Money]\r\nDollarsUS=0,8517162082\r\nLivreEn=0,85378\r\n"
                              "Yen=129,48\r\nDollarsCa=1,4814\r\nEuro=1\r\n"),
             saved.constData());
    QVERIFY2(saved.contains("[YenMoney]\r\nDollarsUS=0,0090678097\r\n"), saved.constData());
    expectNoOtherWindow("putting reference rates into the grid");
}

QTEST_GUILESS_MAIN(TestUserStory)
#include "TestUserStory.moc"
