/*
 * Drives Plumo from outside as a user would and compares the text its boxes end up with to the
 * expected text of each data row. The checks hang on state that showBox sets up: it starts or
 * reuses the process, then stores the application, box and tape references the later steps read.
 * paste hands the text to xclip, waits until the selection can be read back, and sends the key or
 * click. None of these steps waits for Plumo's reaction, so the tests poll the box and the tape
 * until the text matches or time runs out. The helpers check with QVERIFY, which leaves just the
 * helper, so the callers ask currentTestFailed before they go on.
 */
#include "AtSpi.h"
#include "EndToEnd.h"
#include "VirtualDisplay.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Pastes into the real Plumo under Xvfb from another program that owns the X selection
// (xclip): the clipboard with Ctrl+V, the primary selection with the middle button, in an
// English and a German locale. Keys come from the X server (xdotool); what lands in the
// boxes and on the tape is read through AT-SPI.
class TestPasteE2E : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void entryLine_data();
    void entryLine();
    void amountBox_data();
    void amountBox();
    void escapeUpAndDown();

private:
    // Plumo running under `locale` (LANG), its page `page` shown and `box` clicked.
    void showBox(const QString& locale, const QString& page, const QString& box);
    void stopPlumo();
    // Another program owns that selection ("clipboard" or "primary") with `text`.
    bool own(const QString& selection, const QString& text);
    // Pastes the clipboard with Ctrl+V or the primary selection with the middle button.
    void paste(const QString& way, const QString& text);
    QString xdotool(const QStringList& arguments) const;
    bool clickAt(const AtSpiRef& ref, const QString& button) const;
    QString lastTapeLine() const;

    VirtualDisplay m_xvfb;
    AtSpiSession m_atSpi;
    // Holds one program folder for each start of Plumo. It is declared before m_plumo and so
    // destroyed after it, when no program runs from it any more.
    QTemporaryDir m_work;
    // Counts the starts, giving the folders program1, program2 and so on, so that no start finds
    // files an earlier one left in its folder.
    int m_runs = 0;
    QProcess m_plumo;
    QProcess m_owner; // xclip, while it owns a selection
    // LANG of the Plumo now running, empty while none has come up; showBox compares it to decide
    // on a restart.
    QString m_locale;
    // These references belong to one Plumo process. The application is looked up at each start,
    // the box at each showBox, the tape just for the Calculator page.
    AtSpiRef m_application;
    AtSpiRef m_box;
    AtSpiRef m_tape;
};

namespace {

const QString english = QStringLiteral("C.UTF-8");
const QString german = QStringLiteral("de_DE.UTF-8");

} // namespace

void TestPasteE2E::initTestCase()
{
    // scripts/deps.sh installs them all.
    for (const char* tool : {"Xvfb", "xdotool", "xclip", "dbus-daemon"})
        QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(), tool);
    QVERIFY(m_work.isValid());
    QString error;
    // The two starts report failure differently: the display returns false and fills `error`, the
    // accessibility session returns the error text itself, empty on success.
    QVERIFY2(m_xvfb.start(&error), qPrintable(error));
    error = m_atSpi.start();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestPasteE2E::cleanupTestCase()
{
    // Clients go before their servers: Plumo uses both the display and the bus, and xclip the
    // display, so neither loses its connection while still running.
    stopPlumo();
    stopProcess(m_owner);
    m_atSpi.stop();
    m_xvfb.stop();
}

void TestPasteE2E::stopPlumo()
{
    stopProcess(m_plumo);
    // With no locale on record, the next showBox starts a new process whatever locale it is asked
    // for.
    m_locale.clear();
}

QString TestPasteE2E::xdotool(const QStringList& arguments) const
{
    // The environment names the virtual display, so keys and clicks go there and not to the
    // desktop of whoever runs the test.
    return runTool(m_xvfb.environment(), QStringLiteral("xdotool"), arguments, 30000);
}

bool TestPasteE2E::clickAt(const AtSpiRef& ref, const QString& button) const
{
    // An empty rectangle means there is no place to click, and nothing is sent. Otherwise the
    // centre is taken: a box at 100,50 of 80x20 pixels is clicked at 139,59.
    const QRect place = m_atSpi.extents(ref);
    if (place.isEmpty())
        return false;
    // Moving and clicking in one xdotool run keeps the pointer over the target when the button
    // goes down. A true result says that the click was sent, not that Plumo has handled it.
    xdotool({QStringLiteral("mousemove"), QString::number(place.center().x()),
             QString::number(place.center().y()), QStringLiteral("click"), button});
    return true;
}

void TestPasteE2E::showBox(const QString& locale, const QString& page, const QString& box)
{
    // A running Plumo of the same locale is reused, as between the amount rows "times, Ctrl+V [.]"
    // and "blank groups and euro, middle button [.]". Another locale needs a restart, since a
    // process gets its environment when it starts.
    if (m_locale != locale || m_plumo.state() != QProcess::Running) {
        stopPlumo();
        const QString folder = m_work.filePath(QStringLiteral("program%1").arg(++m_runs));
        // 'B' makes the interface English whatever LANG says, so the English names searched for
        // below are found under the German locale too.
        QVERIFY(installProgram(QStringLiteral(PLUMO_BIN_DIR), folder, 'B'));
        QProcessEnvironment env = m_xvfb.environment();
        // LC_ALL and LC_NUMERIC both take precedence over LANG; if inherited, they would settle
        // the decimal separator instead of `locale`.
        env.remove(QStringLiteral("LC_ALL"));
        env.remove(QStringLiteral("LC_NUMERIC"));
        env.insert(QStringLiteral("LANG"), locale);
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_atSpi.sessionAddress());
        // An inherited address would lead Qt to another accessibility bus than the one this
        // session reads.
        env.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
        // Makes Qt publish its widgets over AT-SPI though no screen reader has asked for it.
        env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        m_plumo.setProcessEnvironment(env);
        m_plumo.setProcessChannelMode(QProcess::ForwardedChannels);
        m_plumo.start(QDir(folder).filePath(QStringLiteral("Plumo")), {});
        QVERIFY2(m_plumo.waitForStarted(), qPrintable(m_plumo.errorString()));
        QVERIFY2(m_atSpi.waitForApplication(QStringLiteral("Plumo"), m_plumo, &m_application),
                 "Plumo did not appear on the accessibility bus");
        // Recorded last: if a check above fails, m_locale stays empty and the next row starts
        // afresh instead of reusing a half-started Plumo.
        m_locale = locale;
    }
    AtSpiRef tab;
    QVERIFY2(waitFor(
                 [&] {
                     // Being in the accessibility tree is not enough. The tab must also be
                     // showing, or the click would have no usable place on the screen.
                     return m_atSpi.find(m_application, QStringLiteral("page tab"), page, &tab) &&
                            (m_atSpi.states(tab) & AtSpiSession::Showing);
                 },
                 30000),
             qPrintable(QStringLiteral("no page tab \"%1\"").arg(page)));
    QVERIFY(clickAt(tab, QStringLiteral("1")));
    QVERIFY2(waitFor(
                 [&] {
                     // The box is searched anew on each try, because the page may still be
                     // changing after the click on its tab.
                     return m_atSpi.find(m_application, QStringLiteral("text"), box, &m_box) &&
                            (m_atSpi.states(m_box) & AtSpiSession::Showing);
                 },
                 30000),
             qPrintable(QStringLiteral("no box \"%1\"").arg(box)));
    if (page == QLatin1String("Calculator"))
        QVERIFY(
            m_atSpi.find(m_application, QStringLiteral("text"), QStringLiteral("Tape"), &m_tape));
    // A reused Plumo still holds the last row's text, which would mix with the paste. The click
    // then gives the box the keyboard focus, which Ctrl+V and typed keys depend on.
    QVERIFY(m_atSpi.setText(m_box, QString()));
    QVERIFY(clickAt(m_box, QStringLiteral("1")));
}

bool TestPasteE2E::own(const QString& selection, const QString& text)
{
    // One QProcess serves both selections, so taking a new one first ends the previous owner and
    // its selection with it.
    stopProcess(m_owner);
    m_owner.setProcessEnvironment(m_xvfb.environment());
    m_owner.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // With -quiet xclip stays in the foreground instead of forking, so m_owner remains the process
    // that holds the selection and stopProcess can end it.
    m_owner.start(QStringLiteral("xclip"),
                  {QStringLiteral("-quiet"), QStringLiteral("-selection"), selection});
    if (!m_owner.waitForStarted())
        return false;
    m_owner.write(text.toUtf8());
    // xclip reads its input to the end before it offers the text; without this it would go on
    // waiting.
    m_owner.closeWriteChannel();
    // A second xclip reads the selection back until it matches, so no paste is sent while the old
    // content, or none, is still there. The comparison uses the trimmed text, so blanks at the
    // ends are not checked.
    return waitFor(
        [&] {
            return runTool(m_xvfb.environment(), QStringLiteral("xclip"),
                           {QStringLiteral("-o"), QStringLiteral("-selection"), selection},
                           10000) == text.trimmed();
        },
        10000);
}

// Any `way` other than "Ctrl+V" means the middle button. Ctrl+V reaches the widget with the focus,
// the click the one under the pointer, so both need showBox to have prepared m_box.
void TestPasteE2E::paste(const QString& way, const QString& text)
{
    if (way == QLatin1String("Ctrl+V")) {
        QVERIFY2(own(QStringLiteral("clipboard"), text), "xclip did not take the clipboard");
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+v")});
    } else {
        QVERIFY2(own(QStringLiteral("primary"), text), "xclip did not take the selection");
        QVERIFY(clickAt(m_box, QStringLiteral("2")));
    }
}

QString TestPasteE2E::lastTapeLine() const
{
    // Takes what follows the last line break: "1+1=2\n2*3=6" gives "2*3=6". A single line comes
    // back whole, and an empty tape gives an empty string.
    return m_atSpi.text(m_tape).section(QLatin1Char('\n'), -1);
}

namespace {

// One paste with its result under each decimal separator. "1.234" shows why both are needed: with
// "." it is a decimal number and stays, with "," the point separates groups and 1234 is left.
struct Paste
{
    const char* name;
    QString pasted;
    QString english; // what lands in the box with "."
    QString german;  // with ","
};

// Pastes into the amount box, which rewrites only amounts.
const Paste pastes[] = {
    {"comma groups", u"1,234.56"_qs, u"1234.56"_qs, u"1234,56"_qs},
    {"point groups", u"1.234,56"_qs, u"1234.56"_qs, u"1234,56"_qs},
    {"blank groups and euro", u"1 234,56 €"_qs, u"1234.56"_qs, u"1234,56"_qs},
    {"dollar", u"$1,234.56"_qs, u"1234.56"_qs, u"1234,56"_qs},
    {"negative", u"-1 234,50"_qs, u"-1234.50"_qs, u"-1234,50"_qs},
    {"apostrophe", u"1'234.5"_qs, u"1234.5"_qs, u"1234,5"_qs},
    {"one point", u"1.234"_qs, u"1.234"_qs, u"1234"_qs},
    {"one comma", u"1,5"_qs, u"1.5"_qs, u"1,5"_qs},
    {"Indian groups", u"12,34,567"_qs, u"12,34,567"_qs, u"12,34,567"_qs},
};

} // namespace

void TestPasteE2E::entryLine_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("tape"); // once "=" is pressed

    // Entry and tape are given separately because the result is formatted anew: "-1 234,50" is
    // entered as -1234.50 but evaluates to -1234.5.
    struct Row
    {
        const char* name;
        QString pasted;
        QString englishEntry;
        QString englishTape;
        QString germanEntry;
        QString germanTape;
    };
    // Besides amounts, the entry line adapts expressions: × becomes *, U+2212 an ASCII minus,
    // full-width １＋２ plain 1+2, and a line break a space, so "2×3\n+4" evaluates to 10.
    // "12,34,567" fits neither grouping, stays as pasted and evaluates to ERREUR.
    const Row rows[] = {
        {"comma groups", u"1,234.56"_qs, u"1234.56"_qs, u"1234.56=1234.56"_qs, u"1234,56"_qs,
         u"1234,56=1234,56"_qs},
        {"point groups", u"1.234,56"_qs, u"1234.56"_qs, u"1234.56=1234.56"_qs, u"1234,56"_qs,
         u"1234,56=1234,56"_qs},
        {"blank groups and euro", u"1 234,56 €"_qs, u"1234.56"_qs, u"1234.56=1234.56"_qs,
         u"1234,56"_qs, u"1234,56=1234,56"_qs},
        {"dollar", u"$1,234.56"_qs, u"1234.56"_qs, u"1234.56=1234.56"_qs, u"1234,56"_qs,
         u"1234,56=1234,56"_qs},
        {"negative", u"-1 234,50"_qs, u"-1234.50"_qs, u"-1234.50=-1234.5"_qs, u"-1234,50"_qs,
         u"-1234,50=-1234,5"_qs},
        {"apostrophe", u"1'234.5"_qs, u"1234.5"_qs, u"1234.5=1234.5"_qs, u"1234,5"_qs,
         u"1234,5=1234,5"_qs},
        {"one point", u"1.234"_qs, u"1.234"_qs, u"1.234=1.234"_qs, u"1234"_qs, u"1234=1234"_qs},
        {"one comma", u"1,5"_qs, u"1.5"_qs, u"1.5=1.5"_qs, u"1,5"_qs, u"1,5=1,5"_qs},
        {"Indian groups", u"12,34,567"_qs, u"12,34,567"_qs, u"12,34,567=ERREUR"_qs, u"12,34,567"_qs,
         u"12,34,567=ERREUR"_qs},
        {"times", u"3×4"_qs, u"3*4"_qs, u"3*4=12"_qs, u"3*4"_qs, u"3*4=12"_qs},
        {"minus sign", u"\u22125"_qs, u"-5"_qs, u"-5=-5"_qs, u"-5"_qs, u"-5=-5"_qs},
        {"full width", u"\uFF11\uFF0B\uFF12"_qs, u"1+2"_qs, u"1+2=3"_qs, u"1+2"_qs, u"1+2=3"_qs},
        {"two lines", u"2×3\n+4"_qs, u"2*3 +4"_qs, u"2*3 +4=10"_qs, u"2*3 +4"_qs, u"2*3 +4=10"_qs},
    };
    // The 13 rows give 26 tests with Ctrl+V and two of them 4 more with the middle button. The
    // locales alternate, so showBox starts a new Plumo for each test.
    for (const QString& way : {u"Ctrl+V"_qs, u"middle button"_qs}) {
        for (const Row& row : rows) {
            // The middle button's paste is the same code as Ctrl+V's: a few rows suffice.
            if (way != QLatin1String("Ctrl+V") && QByteArray(row.name) != "blank groups and euro" &&
                QByteArray(row.name) != "times")
                continue;
            QTest::addRow("%s, %s [.]", row.name, qPrintable(way))
                << english << way << row.pasted << row.englishEntry << row.englishTape;
            QTest::addRow("%s, %s [,]", row.name, qPrintable(way))
                << german << way << row.pasted << row.germanEntry << row.germanTape;
        }
    }
}

void TestPasteE2E::entryLine()
{
    QFETCH(QString, locale);
    QFETCH(QString, way);
    QFETCH(QString, pasted);
    QFETCH(QString, entry);
    QFETCH(QString, tape);
    showBox(locale, QStringLiteral("Calculator"), QStringLiteral("Entry line"));
    if (QTest::currentTestFailed())
        return;
    paste(way, pasted);
    if (QTest::currentTestFailed())
        return;
    // Plumo handles the paste in its own process some time after xdotool has returned, hence the
    // polling; on failure the message shows what the box holds instead.
    QVERIFY2(waitFor([&] { return m_atSpi.text(m_box) == entry; }, 10000),
             qPrintable(QStringLiteral("the entry line holds \"%1\"").arg(m_atSpi.text(m_box))));
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    QVERIFY2(waitFor([&] { return lastTapeLine() == tape; }, 10000),
             qPrintable(QStringLiteral("the tape ends with \"%1\"").arg(lastTapeLine())));
}

void TestPasteE2E::amountBox_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("amount");

    // Each paste runs under both separators; the values must follow the order of the columns
    // above.
    for (const Paste& row : pastes) {
        QTest::addRow("%s, Ctrl+V [.]", row.name)
            << english << u"Ctrl+V"_qs << row.pasted << row.english;
        QTest::addRow("%s, Ctrl+V [,]", row.name)
            << german << u"Ctrl+V"_qs << row.pasted << row.german;
    }
    // 3×4 is no amount, so this box keeps even the × that the entry line turns into *.
    QTest::addRow("times, Ctrl+V [.]") << english << u"Ctrl+V"_qs << u"3×4"_qs << u"3×4"_qs;
    QTest::addRow("blank groups and euro, middle button [.]")
        << english << u"middle button"_qs << u"1 234,56 €"_qs << u"1234.56"_qs;
    QTest::addRow("blank groups and euro, middle button [,]")
        << german << u"middle button"_qs << u"1 234,56 €"_qs << u"1234,56"_qs;
}

void TestPasteE2E::amountBox()
{
    QFETCH(QString, locale);
    QFETCH(QString, way);
    QFETCH(QString, pasted);
    QFETCH(QString, amount);
    showBox(locale, QStringLiteral("Converter Pro"), QStringLiteral("Amount"));
    if (QTest::currentTestFailed())
        return;
    paste(way, pasted);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(waitFor([&] { return m_atSpi.text(m_box) == amount; }, 10000),
             qPrintable(QStringLiteral("the amount box holds \"%1\"").arg(m_atSpi.text(m_box))));
}

// Keys from the X server: three evaluations, Up and Down through them and back to the line
// being typed, Escape, and "C", after which nothing comes back.
void TestPasteE2E::escapeUpAndDown()
{
    showBox(english, QStringLiteral("Calculator"), QStringLiteral("Entry line"));
    if (QTest::currentTestFailed())
        return;
    // Sends several keys in one xdotool run, 50 ms apart, so that they arrive in order.
    const auto keys = [this](const QStringList& names) {
        xdotool(
            QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50")} +
            names);
    };
    // QVERIFY on its own would report just a false result, so the text actually found is logged
    // here.
    const auto entryIs = [this](const QString& text) {
        const bool is = waitFor([&] { return m_atSpi.text(m_box) == text; }, 10000);
        if (!is)
            qWarning(R"(the entry line holds "%s", not "%s")", qPrintable(m_atSpi.text(m_box)),
                     qPrintable(text));
        return is;
    };
    // Waiting for "1+1=" at the end of the tape before typing on makes sure that each evaluation
    // is done. It also shows that nothing left in the entry line joins the next expression.
    for (const QString& expression : {u"1+1"_qs, u"2*3"_qs, u"7-2"_qs}) {
        xdotool(
            {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), expression});
        keys({QStringLiteral("Return")});
        QVERIFY(waitFor([&] { return lastTapeLine().startsWith(expression + u'='); }, 10000));
    }
    // Left unevaluated on purpose: this draft must survive the walk through the history.
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), u"9+"_qs});
    QVERIFY(entryIs(u"9+"_qs));
    keys({QStringLiteral("Up")});
    QVERIFY(entryIs(u"7-2"_qs));
    // From 7-2 two steps back lead over 2*3 to 1+1, the oldest entry.
    keys({QStringLiteral("Up"), QStringLiteral("Up")});
    QVERIFY(entryIs(u"1+1"_qs));
    keys({QStringLiteral("Down")});
    QVERIFY(entryIs(u"2*3"_qs));
    // The first Down reaches 7-2, the newest entry, and the second goes past it to the draft.
    keys({QStringLiteral("Down"), QStringLiteral("Down")});
    QVERIFY(entryIs(u"9+"_qs));
    keys({QStringLiteral("Escape")});
    QVERIFY(entryIs(QString()));
    // The tape still ends with the third evaluation, so neither walking through the history nor
    // Escape has evaluated anything.
    QCOMPARE(lastTapeLine(), u"7-2=5"_qs);
    QVERIFY(m_plumo.state() == QProcess::Running);

    AtSpiRef reset;
    QVERIFY(
        m_atSpi.find(m_application, QStringLiteral("push button"), QStringLiteral("C"), &reset));
    QVERIFY(clickAt(reset, QStringLiteral("1")));
    QVERIFY(waitFor([this] { return m_atSpi.text(m_tape).isEmpty(); }, 10000));
    // An empty box right after Up would prove nothing, as Plumo might not have handled the key
    // yet. The 4 arrives behind it, so a box holding exactly "4" shows that Up recalled nothing.
    // It also shows that typing reaches the entry line without another click there.
    keys({QStringLiteral("Up")});
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), u"4"_qs});
    QVERIFY(entryIs(u"4"_qs));
}

// The test itself runs without a GUI application and needs no display of its own. The moc file is
// included because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestPasteE2E)
#include "TestPasteE2E.moc"
