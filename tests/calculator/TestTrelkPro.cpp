#include "calculator/TapeStore.h"
#include "calculator/TrelkPro.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Files.h"
#include "tests/support/ModalWatchdog.h"
#include "tests/support/Paste.h"
#include "tests/support/PrivateCups.h"
#include "tests/support/Separator.h"
#include "tests/support/TemporaryProgramFolder.h"
#include "tests/support/Unprivileged.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QtTest>
#include <csignal>
#include <memory>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Trelk;

namespace {

// One panel, shown and active, with stand-in dialogs.
struct Panel
{
    PlumoTest::FakeDialogs fake;
    // Points into this same object and owns nothing; it lets the tests write p.dialogs->.
    PlumoTest::FakeDialogs* dialogs = &fake;
    TrelkPro panel;

    Panel()
    {
        panel.show();
        panel.activateWindow();
        // Keyboard focus and shortcuts need an active window. A timeout only warns: the test goes
        // on, and the warning explains a later failure of a focus check.
        if (!QTest::qWaitForWindowActive(&panel))
            qWarning("the panel's window did not become active");
    }

    template <typename T = QWidget> T* control(const QString& name)
    {
        // Searches all descendants by object name and type. The result is null when no child has
        // both, for example when a label bears the name of an expected button.
        return panel.findChild<T*>(name);
    }
    QPlainTextEdit* entry() { return control<QPlainTextEdit>(QStringLiteral("Text2")); }
    QPlainTextEdit* display() { return control<QPlainTextEdit>(QStringLiteral("Textchiffre")); }
    // The store is a plain object beside the display. Its lines are parted by CR LF, those of the
    // display by LF, so the two texts are never equal once something was evaluated.
    TapeStore* tape() { return panel.findChild<TapeStore*>(QStringLiteral("Text3")); }

    // Clicks the keys named by their captions ("root" for the root key), one after another.
    bool press(const QString& keys)
    {
        // Captions as the tests write them, against object names. The digits are missing here
        // because their names follow a pattern and are built below.
        static const QHash<QString, QString> names{{".", "Numvirg"},
                                                   {"+", "cmdoperation(0)"},
                                                   {"-", "cmdoperation(1)"},
                                                   {"X", "cmdoperation(2)"},
                                                   {"÷", "cmdoperation(3)"},
                                                   {"=", "cmdoperation(4)"},
                                                   {"(", "PRthese(0)"},
                                                   {")", "PRthese(1)"},
                                                   {"Del", "Delc"},
                                                   {"C", "Cmdreset"},
                                                   {"%", "Cpourcent2"},
                                                   {"%*", "Cpourcent"},
                                                   {"x²", "Carree"},
                                                   {"root", "Cracine"},
                                                   {"-x", "Cmn"},
                                                   {"PI", "Cpi"},
                                                   {"x^y", "exp"},
                                                   {"Cos", "Cs(0)"},
                                                   {"Tan", "Cs(1)"},
                                                   {"Sin", "Cs(2)"},
                                                   {"Print", "Cprint"},
                                                   {"Save", "CSave"}};
        // Blanks part the captions, so "1 0" clicks two keys, and an empty string clicks none and
        // still succeeds.
        for (const QString& caption : keys.split(u' ', Qt::SkipEmptyParts)) {
            // "7" becomes "Num(7)"; whatever is longer than one character, or no digit, is looked
            // up in the table.
            const QString name = caption.size() == 1 && caption[0].isDigit()
                                     ? QStringLiteral("Num(%1)").arg(caption)
                                     : names.value(caption);
            auto* key = control<QPushButton>(name);
            // A hidden key counts as missing, since a user could not click it either. The keys
            // before it have been clicked by then, so a test cannot go on after a false.
            if (!key || !key->isVisible()) {
                qWarning("no visible key %s", qPrintable(caption));
                return false;
            }
            QTest::mouseClick(key, Qt::LeftButton);
        }
        return true;
    }

    // Evaluates `expression` as if typed into the entry line.
    void evaluate(const QString& expression)
    {
        // Sets the whole line at once, in place of whatever it held, which keeps long expressions
        // and long sessions quick.
        entry()->setPlainText(expression);
        press(QStringLiteral("="));
    }
};

// The line end stands before each line, not after it: {"2=2", "3=3"} with CR LF gives
// "\r\n2=2\r\n3=3". An empty list gives an empty text, which is what an unused or cleared tape
// holds.
QString tapeText(const QStringList& lines, const QString& lineEnd)
{
    QString text;
    for (const QString& line : lines)
        text += lineEnd + line;
    return text;
}

// A file that cannot be opened gives a marker, not an empty array, so that a comparison does not
// take it for an empty file and its failure says what happened.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The text of a PDF file, pages ended by form feeds; a null string without pdftotext.
QString pdfText(const QString& path)
{
    // The null string is kept for this case alone, so that callers can tell a missing tool, where
    // they skip, from a failed conversion, where they fail.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return QString();
    QProcess process;
    // "-layout" keeps the place of the text on the page, on which the indents in printedRows()
    // depend; the last "-" sends the text to standard output.
    process.start(tool, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // A failure gives a text that is not null, so the caller's comparison fails and shows it.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<pdftotext failed>");
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Form feeds part lines too, because the first line of a page follows the form feed of the page
// before it directly. Blank lines and outer blanks are dropped, so neither the empty line that a
// tape begins with nor the page margins count in a comparison.
QStringList nonEmptyLines(const QString& text)
{
    QStringList lines;
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\n\f]"))))
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    return lines;
}

// The printed rows of a PDF file as pdftotext lays them out, with their indents.
QStringList printedRows(const QString& path)
{
    // Split as in nonEmptyLines(), but each row stays untrimmed for indentOf(). Without pdftotext
    // the list is empty, which the caller's check of the row count catches.
    QStringList rows;
    for (const QString& row : pdfText(path).split(QRegularExpression(QStringLiteral("[\n\f]"))))
        if (!row.trimmed().isEmpty())
            rows << row;
    return rows;
}

// The number of leading blanks: 3 for "   1+1". The bound on the length comes first, so a blank or
// empty row ends the loop at its size.
qsizetype indentOf(const QString& row)
{
    qsizetype i = 0;
    while (i < row.size() && row[i].isSpace())
        ++i;
    return i;
}

} // namespace

// Qt Test calls init() and cleanup() around each row of a table, not once for each test. The
// members live for the whole run, so whatever a test changes in them has to be undone in cleanup()
// or by a scope guard, which also runs when a failed check returns early.
class TestTrelkPro : public QObject
{
    Q_OBJECT

    PlumoTest::ModalWatchdog m_watchdog;
    PlumoTest::TemporaryProgramFolder m_folder; // no Tessel.ini unless a test stores one
    // Every print of this program goes to it, so that none reaches a real printer; it has
    // no printers but while a test adds them.
    PlumoTest::PrivateCups m_cups;

private slots:
    void init();
    void cleanup();

    void keys_data();
    void keys();
    void controlsWithoutBehaviour();
    void layout();
    void namesAndIcons_data();
    void namesAndIcons();
    void keyNamesInShownLanguage_data();
    void keyNamesInShownLanguage();
    void keyNamesFollowLanguageChange();
    void resultAnnounced_data();
    void resultAnnounced();

    void save_data();
    void save();
    void saveFailure_data();
    void saveFailure();
    void saveCancelled();

    void printToPdf();
    void printLongTape();
    void printCancelled_data();
    void printCancelled();
    void printWithoutPrinter_data();
    void printWithoutPrinter();
    void printWithoutModule_data();
    void printWithoutModule();
    void printWrappedLine_data();
    void printWrappedLine();
    void printRefused_data();
    void printRefused();
    void printJobFails_data();
    void printJobFails();

    void returnEvaluates_data();
    void returnEvaluates();
    void pasteFlattensLineBreaks_data();
    void pasteFlattensLineBreaks();
    void pastes_data();
    void pastes();
    void pastedPlusSign_data();
    void pastedPlusSign();
    void typingIsNotRewritten();
    void escapeEmptiesEntry();
    void escapeElsewhere();
    void history();
    void historyOverSeveralRows();
    void historyForgottenByC();
    void shortcuts_data();
    void shortcuts();
    void focusStaysInEntry();
    void tapeFollowsLongSessions();
    void tapeIsReadOnlyButCopyable();
};

void TestTrelkPro::init()
{
    // Forgets what earlier rows did, so that cleanup() judges this row alone.
    m_watchdog.reset();
    // Each row starts with the comma; a test that needs another separator sets it before it builds
    // its panel.
    PlumoTest::useSeparator(u',');
}

void TestTrelkPro::cleanup()
{
    // A stored language would otherwise decide the texts of the next row. Removing a file that is
    // not there just returns false.
    QFile::remove(m_folder.filePath(QStringLiteral("Tessel.ini")));
    m_cups.removeQueues();
    PlumoTest::restoreSeparator();
    // Checked last, so that a failure here cannot keep the steps above from running.
    PLUMO_VERIFY_NO_MODAL(m_watchdog);
}

void TestTrelkPro::keys_data()
{
    // The order of the columns is the order in which values are streamed into a row below.
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("tape");

    // Written with the comma; the point rows swap every comma for a point.
    struct Row
    {
        // The names and keys are narrow strings in UTF-8 ("÷", "x²"), so they need fromUtf8() when
        // they go into the table.
        const char* name;
        const char* keys;
        const char* entry;
        QStringList tape;
    };
    // These rows pin the evaluator's own rules. A percent sign after a number is a hundredth, so
    // 200+10% is 200+0,1, while the "%*" key gives 10%*200=20. A digit straight before pi has no
    // effect on the result. A message from inside a group goes on as text in lower case. 2*pi ends
    // in 958, not in the 959 of a rounded 2π: it is twice 3,14159265358979, pi already cut to 15
    // digits.
    const Row rows[] = {
        {"sum", "2 + 3 =", "", {"2+3=5"}},
        {"third", "1 ÷ 3 =", "", {"1/3=0,333333333333333"}},
        {"division by zero", "1 ÷ 0 =", "", {"1/0=ERREUR division par 0"}},
        {"empty entry", "=", "", {"=ERREUR Vierge"}},
        {"no carried result", "2 + 3 = + 5 =", "", {"2+3=5", "+5=ERREUR"}},
        {"decimal key", "1 . 5 =", "", {"1,5=1,5"}},
        {"keys append their texts",
         "0 1 2 3 4 5 6 7 8 9 . + - X ÷ ( ) % %* x² root -x PI x^y Cos Tan Sin",
         "0123456789,+-*/()%%*²v-pi^cos(tan(sin(",
         {}},
        {"Del empties the entry, not the tape", "2 = 1 2 + 3 Del", "", {"2=2"}},
        {"C clears entry and tape", "2 = 4 C", "", {}},
        {"C starts a new tape", "2 = C 3 =", "", {"3=3"}},
        {"message from a group", "( 1 ÷ 0 ) X 2 =", "", {"(1/0)*2=erreur division par 0*2"}},
        {"square", "3 x² =", "", {"3²=9"}},
        {"square binds tighter", "2 + 3 x² =", "", {"2+3²=11"}},
        {"root takes one operand", "root 9 + 7 =", "", {"v9+7=10"}},
        {"percent of", "1 0 %* 2 0 0 =", "", {"10%*200=20"}},
        {"percent is a hundredth", "2 0 0 + 1 0 % =", "", {"200+10%=200,1"}},
        {"sign after times", "2 X -x 3 =", "", {"2*-3=-6"}},
        {"times pi", "2 X PI =", "", {"2*pi=6,28318530717958"}},
        {"sine in radians", "Sin 3 0 ) =", "", {"sin(30)=-0,988031624092862"}},
        {"cosine", "Cos 0 ) =", "", {"cos(0)=1"}},
        {"tangent", "Tan 0 ) =", "", {"tan(0)=0"}},
        {"power", "2 x^y 1 0 =", "", {"2^10=1024"}},
        {"square after a group", "( 1 + 2 ) x² =", "", {"(1+2)²=ERREUR opérateur"}},
        {"root before a group", "root ( 4 ) =", "", {"v(4)=ERREUR opérateur"}},
        {"percent after a group", "( 5 0 ) % =", "", {"(50)%=ERREUR opérateur"}},
        {"digit before pi", "2 PI =", "", {"2pi=3,14159265358979"}},
        {"sign key first", "-x 5 =", "", {"-5=-5"}},
        {"minus pi", "-x PI =", "", {"-pi=-3,14159265358979"}},
        {"two percent signs", "5 % % =", "", {"5%%=0,05"}},
        {"unclosed cosine", "Cos =", "", {"cos(=ERREUR Par sur cos"}},
    };
    // The whole table runs once for each separator.
    for (QChar separator : {QChar(u','), QChar(u'.')}) {
        for (const Row& row : rows) {
            // A copy, because replaceInStrings() changes the list in place and the row is used
            // again for the other separator.
            QStringList tape = row.tape;
            tape.replaceInStrings(QStringLiteral(","), separator);
            // The separator in the name keeps the two passes apart in the report. The keys are not
            // converted: "." in them is the caption of the decimal key under either separator,
            // while the entry and the tape show the separator itself.
            QTest::addRow("%s [%c]", row.name, char(separator.unicode()))
                << separator << QString::fromUtf8(row.keys)
                << QString::fromUtf8(row.entry).replace(u',', separator) << tape;
        }
    }
}

void TestTrelkPro::keys()
{
    QFETCH(QChar, separator);
    QFETCH(QString, keys);
    QFETCH(QString, entry);
    QFETCH(QStringList, tape);
    // Set before the panel exists, over the comma from init().
    PlumoTest::useSeparator(separator);

    Panel p;
    QVERIFY(p.press(keys));
    // An evaluation empties the entry line, so a row that expects text here has no "=" as its last
    // step.
    QCOMPARE(p.entry()->toPlainText(), entry);
    // The store and the display are filled with the same lines but different line ends; comparing
    // both catches one that was updated without the other.
    QCOMPARE(p.tape()->text(), tapeText(tape, QStringLiteral("\r\n")));
    QCOMPARE(p.display()->toPlainText(), tapeText(tape, QStringLiteral("\n")));
}

void TestTrelkPro::controlsWithoutBehaviour()
{
    Panel p;
    // A line that is not empty shows a control that clears as well as one that appends.
    QVERIFY(p.press(QStringLiteral("1 +")));
    for (const char* name : {"Cs(3)", "Cs(4)", "Cs(5)", "Chex", "Cdec", "Command1", "Command3",
                             "Cpos", "Cpos2", "Ctool", "Option1(0)", "Option1(1)"}) {
        // Looked up as QAbstractButton, which covers any kind of button, and clicked with click(),
        // which needs no visible widget, unlike press().
        auto* control = p.control<QAbstractButton>(QString::fromLatin1(name));
        QVERIFY2(control, name);
        control->click();
    }
    QCOMPARE(p.entry()->toPlainText(), QStringLiteral("1+"));
    // An empty tape shows that none of them evaluated "1+".
    QCOMPARE(p.tape()->text(), QString());
}

void TestTrelkPro::layout()
{
    Panel p;
    p.panel.resize(1000, 800); // a host page may be larger than the panel's extent
    // The size hint is the panel's own extent; what lies outside it must not appear even when the
    // host gives more room.
    const QRect extent(QPoint(0, 0), p.panel.sizeHint());
    QRect frame;
    // The four lines together span the frame. The union starts from a null rectangle, which adds
    // nothing to it.
    for (const char* line : {"Line1", "Line2", "Line3", "Line4"})
        frame |= p.control(QString::fromLatin1(line))->geometry();
    // Only direct children are looked at, as their geometry is in the panel's coordinates; a
    // deeper child's is relative to its own parent.
    for (QWidget* control : p.panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QString name = control->objectName();
        if (!control->geometry().intersects(extent)) {
            // isHidden() is the control's own state: it was hidden on purpose, not merely unseen
            // because something above it is.
            QVERIFY2(control->isHidden(), qPrintable(name + " is outside the extent but shown"));
            continue;
        }
        QVERIFY2(control->isVisible(), qPrintable(name));
        QVERIFY2(frame.contains(control->geometry()), qPrintable(name + " is outside the frame"));
    }
    // The tape store is none of the controls.
    QVERIFY(p.tape() && !p.tape()->isWidgetType());
    // The left edge of key 9 is (240 + 4320) / 15 = 304. It is measured in a panel of width 1000,
    // so this also shows that spare room does not move the keys.
    QCOMPARE(p.panel.findChild<QWidget*>(QStringLiteral("Num(9)"))->geometry().left(),
             (240 + 480 * 9) / 15);
}

void TestTrelkPro::namesAndIcons_data()
{
    // The letter that Tessel.ini stores for a language. By the names expected in these rows, A is
    // French, B English, C German and G Japanese.
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("accessibleName");
    QTest::addColumn<bool>("hasIcon");
    QTest::newRow("root key") << QByteArray("B") << "Cracine"
                              << "Square root" << true;
    QTest::newRow("print key") << QByteArray("B") << "Cprint"
                               << "Print the tape" << true;
    QTest::newRow("save key") << QByteArray("B") << "CSave"
                              << "Save the tape" << true;
    QTest::newRow("entry line") << QByteArray("B") << "Text2"
                                << "Entry line" << false;
    QTest::newRow("tape") << QByteArray("B") << "Textchiffre"
                          << "Tape" << false;
    QTest::newRow("entry line, German") << QByteArray("C") << "Text2"
                                        << "Eingabezeile" << false;
    QTest::newRow("tape, German") << QByteArray("C") << "Textchiffre"
                                  << "Papierstreifen" << false;
    QTest::newRow("entry line, French") << QByteArray("A") << "Text2"
                                        << "Ligne de saisie" << false;
    QTest::newRow("tape, Japanese") << QByteArray("G") << "Textchiffre"
                                    << "テープ" << false;
}

void TestTrelkPro::namesAndIcons()
{
    QFETCH(QByteArray, language);
    QFETCH(QString, control);
    QFETCH(QString, accessibleName);
    QFETCH(bool, hasIcon);
    // Written before the panel is built, so that its first names are already in this language.
    QVERIFY(PlumoTest::WriteTesselIni(m_folder.path(), language));
    Panel p;
    QWidget* widget = p.control(control);
    QVERIFY(widget);
    QCOMPARE(widget->accessibleName(), accessibleName);
    if (hasIcon) {
        auto* key = qobject_cast<QPushButton*>(widget);
        QVERIFY(key);
        // An icon can be set and still have no picture to draw; asking for the pixmap at the shown
        // size proves that the image was really loaded.
        QVERIFY(!key->icon().pixmap(key->iconSize()).isNull());
    }
}

namespace {

QString accessibleText(QWidget* widget, QAccessible::Text which)
{
    // The interface belongs to Qt's accessibility cache, so it is not deleted here. The marker
    // differs from the empty text that a widget without a description gives.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(which) : QStringLiteral("<no interface>");
}

} // namespace

void TestTrelkPro::keyNamesInShownLanguage_data()
{
    // The rows change nothing but the language and the names; captions and tool tips are fixed in
    // the test, since they must be the same in each language.
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QStringList>("names");
    // In the order of the captions below.
    QTest::newRow("English") << QByteArray("B")
                             << QStringList{"Multiply",     "Divide",      "Square",
                                            "Square root",  "Change sign", "Pi",
                                            "Power",        "Percent of",  "Print the tape",
                                            "Save the tape"};
    QTest::newRow("French") << QByteArray("A")
                            << QStringList{
                                   "Multiplier",          "Diviser",          "Carré",
                                   "Racine carrée",       "Changer de signe", "Nombre pi",
                                   "Puissance",           "Pourcentage de",   "Imprimer le ruban",
                                   "Enregistrer le ruban"};
    QTest::newRow("Japanese") << QByteArray("G")
                              << QStringList{"掛け算",      "割り算",         "2乗",
                                             "平方根",      "符号の反転",     "円周率",
                                             "べき乗",      "パーセント計算", "テープを印刷",
                                             "テープを保存"};
}

void TestTrelkPro::keyNamesInShownLanguage()
{
    QFETCH(QByteArray, language);
    QFETCH(QStringList, names);
    QVERIFY(PlumoTest::WriteTesselIni(m_folder.path(), language));
    Panel p;
    // These keys, the captions and tips below and the names of a row are matched by index, so a
    // key that is added or moved must be added or moved in all of them.
    const QStringList keys{"X", "÷", "x²", "root", "-x", "PI", "x^y", "%*", "Print", "Save"};
    // The keys for the root, printing and saving show an icon and no text, so without an
    // accessible name a screen reader would have nothing to read out.
    const QStringList captions{"X", "÷", "x²", "", "-x", "PI", "x^y", "%*", "", ""};
    // A tool tip is no substitute for a name: several are empty, and the others repeat a sign or
    // stay untranslated.
    const QStringList tips{"", "", "²", "\"v\"", "", "", "x^y", "", "Print", ""};
    static const QHash<QString, QString> objects{{"X", "cmdoperation(2)"},
                                                 {"÷", "cmdoperation(3)"},
                                                 {"x²", "Carree"},
                                                 {"root", "Cracine"},
                                                 {"-x", "Cmn"},
                                                 {"PI", "Cpi"},
                                                 {"x^y", "exp"},
                                                 {"%*", "Cpourcent"},
                                                 {"Print", "Cprint"},
                                                 {"Save", "CSave"}};
    for (int i = 0; i < keys.size(); ++i) {
        auto* key = p.control<QPushButton>(objects.value(keys[i]));
        QVERIFY2(key, qPrintable(keys[i]));
        // Asked through the accessibility interface and not through the widget's property, so that
        // names Qt derives from a caption are seen too.
        QCOMPARE(accessibleText(key, QAccessible::Name), names[i]);
        // What is seen stays as it was.
        QCOMPARE(key->text(), captions[i]);
        QCOMPARE(key->toolTip(), tips[i]);
    }
    // The keys that say what they are keep their captions as names.
    QCOMPARE(accessibleText(p.control(QStringLiteral("cmdoperation(0)")), QAccessible::Name),
             QStringLiteral("+"));
    QCOMPARE(accessibleText(p.control(QStringLiteral("Num(7)")), QAccessible::Name),
             QStringLiteral("7"));
}

void TestTrelkPro::keyNamesFollowLanguageChange()
{
    QVERIFY(PlumoTest::WriteTesselIni(m_folder.path(), "B"));
    Panel p;
    // The same widgets are kept through the changes below, which shows that they are renamed and
    // not built anew.
    auto* times = p.control(QStringLiteral("cmdoperation(2)"));
    auto* save = p.control(QStringLiteral("CSave"));
    QCOMPARE(accessibleText(times, QAccessible::Name), QStringLiteral("Multiply"));

    // The settings page stores another language while this page is hidden.
    p.panel.hide();
    QVERIFY(PlumoTest::WriteTesselIni(m_folder.path(), "C"));
    // Showing the page again is what makes it read the stored language; no event is sent for it
    // here.
    p.panel.show();
    QCOMPARE(accessibleText(times, QAccessible::Name), QStringLiteral("Multiplizieren"));
    QCOMPARE(accessibleText(save, QAccessible::Name), QStringLiteral("Papierstreifen speichern"));
    QCOMPARE(accessibleText(p.entry(), QAccessible::Name), QStringLiteral("Eingabezeile"));
    QCOMPARE(accessibleText(p.display(), QAccessible::Name), QStringLiteral("Papierstreifen"));

    // Or while it is shown: the change of language reaches it as an event.
    QVERIFY(PlumoTest::WriteTesselIni(m_folder.path(), "D"));
    // sendEvent() delivers before it returns and does not take the event over, so it can live on
    // the stack and the names can be compared at once.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&p.panel, &change);
    QCOMPARE(accessibleText(times, QAccessible::Name), QStringLiteral("Multiplicar"));
    QCOMPARE(accessibleText(save, QAccessible::Name), QStringLiteral("Guardar el rollo"));
    QCOMPARE(accessibleText(p.entry(), QAccessible::Name), QStringLiteral("Línea de entrada"));
    QCOMPARE(accessibleText(p.display(), QAccessible::Name), QStringLiteral("Rollo"));
}

void TestTrelkPro::resultAnnounced_data()
{
    // The key press and the click reach the evaluation in different ways; both must announce the
    // result.
    QTest::addColumn<bool>("returnKey");
    QTest::newRow("Return") << true;
    QTest::newRow("= key") << false;
}

void TestTrelkPro::resultAnnounced()
{
    QFETCH(bool, returnKey);
    QVERIFY(PlumoTest::WriteTesselIni(m_folder.path(), "B")); // the names below in English
    Panel p;
    QPlainTextEdit* entry = p.entry();
    // Nothing is announced before the first evaluation, so the first round below expects an empty
    // description too.
    QCOMPARE(accessibleText(entry, QAccessible::Description), QString());

    // Each result is told as it reaches the tape, an error in the tape's own words; typing
    // leaves the last one in place. The change events themselves are seen on the AT-SPI bus
    // (test_e2e_wayland): without a screen reader Qt sends none.
    const QStringList expressions{"6*7", "7-9", "1/0", "2,5+1"};
    const QStringList lines{"6*7=42", "7-9=-2", "1/0=ERREUR division par 0", "2,5+1=3,5"};
    for (int i = 0; i < expressions.size(); ++i) {
        entry->setFocus();
        QTest::keyClicks(entry, expressions[i]);
        // While "7-9" is typed in the second round, the description is still "6*7=42".
        QCOMPARE(accessibleText(entry, QAccessible::Description), i > 0 ? lines[i - 1] : QString());
        if (returnKey)
            QTest::keyClick(entry, Qt::Key_Return);
        else
            QVERIFY(p.press(QStringLiteral("=")));
        // The announced text must be the line that the tape really shows, so the last line of the
        // display is checked first.
        QCOMPARE(nonEmptyLines(p.display()->toPlainText()).last(), lines[i]);
        QCOMPARE(accessibleText(entry, QAccessible::Description), lines[i]);
        // The description belongs to the entry line, which therefore has to hold the focus after a
        // click on "=" as well.
        QCOMPARE(QApplication::focusWidget(), entry);
    }
    // The results go into the description alone: the names stay as they were, and the tape itself
    // gets no description.
    QCOMPARE(accessibleText(entry, QAccessible::Name), QStringLiteral("Entry line"));
    QCOMPARE(accessibleText(p.display(), QAccessible::Name), QStringLiteral("Tape"));
    QCOMPARE(accessibleText(p.display(), QAccessible::Description), QString());
}

void TestTrelkPro::save_data()
{
    QTest::addColumn<QString>("keys");
    // A null array means that no file exists before the save; save() tests for isNull() and not
    // for isEmpty().
    QTest::addColumn<QByteArray>("existing");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<bool>("readOnlyFolder");
    // The file is the tape's text with one more CR LF after it, so an empty tape gives a file of
    // just that line end.
    QTest::newRow("empty tape") << "" << QByteArray() << QByteArray("\r\n") << false;
    QTest::newRow("two evaluations")
        << "2 + 3 = 1 ÷ 0 =" << QByteArray()
        << QByteArray("\r\n2+3=5\r\n1/0=ERREUR division par 0\r\n") << false;
    // The old content is longer than the new, so bytes left over from it would show at the end.
    QTest::newRow("replaces a longer file")
        << "2 + 3 =" << QByteArray("an older, longer tape\r\n1+1=2\r\n")
        << QByteArray("\r\n2+3=5\r\n") << false;
    QTest::newRow("UTF-8") << "3 x² = ( 1 ) x² =" << QByteArray()
                           << QStringLiteral("\r\n3²=9\r\n(1)²=ERREUR opérateur\r\n").toUtf8()
                           << false;
    // No temporary file can be made in such a folder, so HowToWrite() picks the rewrite in place;
    // the old content is again the longer one, which shows that the file is cut to its new length.
    QTest::newRow("read-only folder, writable file")
        << "2 + 3 =" << QByteArray("an older, longer tape\r\n1+1=2\r\n")
        << QByteArray("\r\n2+3=5\r\n") << true;
}

void TestTrelkPro::save()
{
    QFETCH(QString, keys);
    QFETCH(QByteArray, existing);
    QFETCH(QByteArray, expected);
    QFETCH(bool, readOnlyFolder);
    // Root may write in a folder without its write bit, so as root this row would not reach the
    // case it is for. After a true, this run leaves the row.
    if (readOnlyFolder && PlumoTest::rerunUnprivileged())
        return;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("tape"));
    if (!existing.isNull())
        QVERIFY(PlumoTest::store(path, existing));

    Panel p;
    p.dialogs->setNextFileName(path);
    QVERIFY(p.press(keys));
    // Kept to show at the end that saving does not change the tape.
    const QString tape = p.tape()->text();
    // The folder is locked for the one click alone. It is opened again before any check can
    // return, as otherwise the temporary folder could not be removed with its content.
    if (readOnlyFolder)
        QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
    // The result is only stored here and is checked once the folder is writable again.
    const bool pressed = p.press(QStringLiteral("Save"));
    if (readOnlyFolder)
        QFile::setPermissions(folder.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(pressed);
    QCOMPARE(p.dialogs->offeredNames.size(), 1);
    QCOMPARE(p.dialogs->messages(), QStringList());
    QCOMPARE(readAll(path), expected);
    // Hidden files are listed too, so a temporary file left behind under a dotted name would also
    // fail the test.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"tape"});
    QCOMPARE(p.tape()->text(), tape);
}

void TestTrelkPro::saveFailure_data()
{
    QTest::addColumn<QString>("target"); // relative to a fresh folder
    // Selects the branch of saveFailure() that prepares the folder. A value that ends in "size
    // limit" also caps the size of files during the save, so the wording matters.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("said"); // in the message besides the file's name
    QTest::newRow("target is a folder") << "folder"
                                        << "folder" << QString();
    QTest::newRow("parent is a file") << "file/tape"
                                      << "file" << QString();
    QTest::newRow("read-only folder, read-only file") << "locked/tape"
                                                      << "read-only" << QString();
    QTest::newRow("file size limit") << "tape"
                                     << "size limit" << QString();
    // A link that another user put in a folder like /tmp, to a file of this user's.
    QTest::newRow("another user's link in a shared folder")
        << "shared/tape"
        << "shared link" << QStringLiteral("that another user put in a shared folder");
    // Rewritten in place: the old tape stays when the new one does not fit.
    QTest::newRow("read-only folder, writable file, size limit")
        << "locked/tape"
        << "in place, size limit" << QStringLiteral("The file still holds its old content.");
}

void TestTrelkPro::saveFailure()
{
    QFETCH(QString, target);
    QFETCH(QString, setup);
    QFETCH(QString, said);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QDir dir(folder.path());
    const QByteArray old("the old tape\r\n");
    // Both of these need the write bit taken from the folder; they differ in whether the file in
    // it may still be written.
    const bool lockedFolder = setup == u"read-only" || setup == u"in place, size limit";
    // The file whose content must survive the failed save, which is not the target itself in each
    // row. It stays empty where no file is at stake.
    QString oldFile;
    if (setup == u"folder") {
        QVERIFY(dir.mkdir(QStringLiteral("folder")));
    } else if (setup == u"file") {
        // The file stands where the target's path needs a folder, and it is what must come through
        // unharmed.
        oldFile = dir.filePath(QStringLiteral("file"));
    } else if (setup == u"shared link") {
        if (::geteuid() != 0)
            QSKIP("only root can give a link to another user");
        const QByteArray shared = QFile::encodeName(dir.filePath(QStringLiteral("shared")));
        // The mode given to mkdir() is narrowed by the umask, so chmod() sets the real one:
        // writable for everybody, with the sticky bit, like /tmp.
        QVERIFY(::mkdir(shared.constData(), 0700) == 0 && ::chmod(shared.constData(), 01777) == 0);
        oldFile = dir.filePath(QStringLiteral("notes.txt"));
        const QByteArray link = QFile::encodeName(dir.filePath(target));
        // A relative link is resolved from the folder it stands in, so this one leads from shared/
        // back up to notes.txt.
        QVERIFY(::symlink("../notes.txt", link.constData()) == 0);
        // lchown() changes the link itself, where chown() would follow it and give away notes.txt.
        QVERIFY(::lchown(link.constData(), 65533, 65533) == 0);
    } else if (lockedFolder) {
        // Asked before the folder is prepared, because for root the missing write bits would not
        // count.
        if (PlumoTest::rerunUnprivileged())
            return;
        QVERIFY(dir.mkdir(QStringLiteral("locked")));
        oldFile = dir.filePath(target);
    } else {
        oldFile = dir.filePath(target);
    }
    // Stored while the folder still takes new files; the permissions are taken away further down.
    if (!oldFile.isEmpty())
        QVERIFY(PlumoTest::store(oldFile, old));
    // Listed after the preparation, so that the comparison at the end shows only what the save
    // added or removed.
    const QStringList before =
        QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // SaveFile() refuses a file without any write bit whatever its folder allows. In the other
    // locked row the file stays writable, so the save gets as far as the rewrite in place and
    // fails there.
    if (setup == u"read-only")
        QVERIFY(QFile::setPermissions(oldFile, QFile::ReadOwner));
    if (lockedFolder)
        QVERIFY(QFile::setPermissions(dir.filePath(QStringLiteral("locked")),
                                      QFile::ReadOwner | QFile::ExeOwner));

    // What the message says is compared in English.
    if (!said.isEmpty())
        QVERIFY(m_folder.setLanguage('B'));
    // Runs on each way out of the test, also after a failed check, and for the rows that stored no
    // language too.
    const auto language = qScopeGuard([&] { m_folder.setLanguage(0); });

    Panel p;
    const QString path = dir.filePath(target);
    p.dialogs->setNextFileName(path);
    QVERIFY(p.press(QStringLiteral("2 + 3 =")));
    const QString tape = p.tape()->text();

    {
        // The new tape is longer than this; root is held to the limit too.
        std::optional<PlumoTest::FileSizeLimit> limit;
        // The new content is "\r\n2+3=5\r\n", 9 bytes, so a limit of 4 lets the write begin and
        // then fail. The limit is bound to this block, and so covers the save and nothing after
        // it.
        if (setup.endsWith(u"size limit"))
            QVERIFY(limit.emplace(4).isSet());
        QTest::mouseClick(p.control<QPushButton>(QStringLiteral("CSave")), Qt::LeftButton);
    }
    // Given back before the checks, which may return, so that the temporary folder can be removed.
    if (lockedFolder)
        QFile::setPermissions(dir.filePath(QStringLiteral("locked")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QCOMPARE(p.dialogs->messages().size(), 1);
    const QString message = p.dialogs->messages()[0];
    // An empty `said` is contained in any message, so those rows check just that the file is
    // named.
    QVERIFY2(message.contains(QDir::toNativeSeparators(path)) && message.contains(said),
             qPrintable(message));
    QCOMPARE(p.tape()->text(), tape);
    // For the shared link this reads notes.txt, which shows that the save did not write through
    // the link.
    if (!oldFile.isEmpty())
        QCOMPARE(readAll(oldFile), old);
    // Neither a new file nor a missing one: the failed save has to tidy up after itself.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             before);
    // The listing above does not go into subfolders, so the locked one is listed by itself.
    if (lockedFolder)
        QCOMPARE(QDir(dir.filePath(QStringLiteral("locked"))).entryList(QDir::Files),
                 QStringList{"tape"});
}

void TestTrelkPro::saveCancelled()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("first.txt"));
    Panel p;
    p.dialogs->setNextFileName(path);
    QVERIFY(p.press(QStringLiteral("2 + 3 = Save")));
    // Before the first save there is no last name, so the dialog is offered an empty one.
    QCOMPARE(p.dialogs->offeredNames, QStringList{QString()});

    // The dialog offers the last name; cancelling it writes nothing, not even there.
    QVERIFY(p.press(QStringLiteral("4 = Save")));
    QCOMPARE(p.dialogs->offeredNames, (QStringList{QString(), path}));
    // Still the tape of the first save, without "4=4", although the dialog was offered this very
    // name.
    QCOMPARE(readAll(path), QByteArray("\r\n2+3=5\r\n"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"first.txt"});
    QCOMPARE(p.dialogs->messages(), QStringList());
}

void TestTrelkPro::printToPdf()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString pdf = folder.filePath(QStringLiteral("tape.pdf"));
    Panel p;
    // The answer has to be set before the key is pressed, since the dialog is answered while the
    // click is being handled.
    p.dialogs->setNextPrintToPdf(pdf);
    QVERIFY(p.press(QStringLiteral("2 + 3 = 1 ÷ 0 = Print")));
    // The count shows that the dialog was asked once, and the empty list of messages that nothing
    // was reported beside it.
    QCOMPARE(p.dialogs->printDialogs, 1);
    QCOMPARE(p.dialogs->messages(), QStringList());
    QVERIFY(QFile::exists(pdf));
    const QString text = pdfText(pdf);
    if (text.isNull())
        QSKIP("pdftotext is not installed");
    QCOMPARE(nonEmptyLines(text), (QStringList{"2+3=5", "1/0=ERREUR division par 0"}));
    // pdftotext ends each page with a form feed, so one of them means one page.
    QCOMPARE(text.count(u'\f'), 1);
}

void TestTrelkPro::printLongTape()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString pdf = folder.filePath(QStringLiteral("long.pdf"));
    Panel p;
    p.dialogs->setNextPrintToPdf(pdf);
    QStringList expected;
    // Ninety short lines, more than fit on a page, from "0+1=1" to "89+1=90".
    for (int i = 0; i < 90; ++i) {
        p.evaluate(QStringLiteral("%1+1").arg(i));
        expected << QStringLiteral("%1+1=%2").arg(i).arg(i + 1);
    }
    // 150 times "1+" and a last "1" make 151 ones, hence the sum. There is no blank in the line,
    // so it can only be broken between characters.
    const QString longLine = QStringLiteral("1+").repeated(150) + QStringLiteral("1=151");
    // Without its last four characters, "=151", the line is the expression itself.
    p.evaluate(longLine.chopped(4));
    QVERIFY(p.press(QStringLiteral("Print")));
    QCOMPARE(p.dialogs->messages(), QStringList());

    const QString text = pdfText(pdf);
    if (text.isNull())
        QSKIP("pdftotext is not installed");
    QVERIFY2(text.count(u'\f') >= 2, "a long tape goes on to more pages");
    const QStringList lines = nonEmptyLines(text);
    // The order is compared as well, so a line lost or doubled where one page ends and the next
    // begins would show.
    QCOMPARE(lines.mid(0, expected.size()), expected);
    // The long line is wrapped onto several printed lines, and nothing of it is lost.
    QVERIFY(lines.size() > expected.size() + 1);
    // Joined without a separator: the wrapped parts hold no blanks of their own, so trimming them
    // took away only margins and indents.
    QCOMPARE(lines.mid(expected.size()).join(QString()), longLine);
}

void TestTrelkPro::printCancelled_data()
{
    // Either way the panel's printer points at a PDF file in the test's folder when the
    // dialog is cancelled; a print despite the Cancel would write it.
    QTest::addColumn<bool>("printedBefore");
    QTest::newRow("a PDF file chosen in the dialog, then Cancel") << false;
    QTest::newRow("Cancel after a print to a PDF file") << true;
}

void TestTrelkPro::printCancelled()
{
    QFETCH(bool, printedBefore);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString pdf = folder.filePath(QStringLiteral("tape.pdf"));
    Panel p;
    if (printedBefore) {
        // The panel keeps its printer, and with it this file, for the next print.
        p.dialogs->setNextPrintToPdf(pdf);
        // A full print first, so that the panel's printer already points at the file when the
        // second dialog is cancelled.
        QVERIFY(p.press(QStringLiteral("1 = Print")));
        QVERIFY2(QFileInfo(pdf).size() > 0, "the first print wrote no PDF file");
        // Removed so that the file can only be there at the end if the cancelled print wrote it.
        QVERIFY(QFile::remove(pdf));
    } else {
        // Here the dialog itself sets the PDF file on the printer before it is cancelled.
        p.dialogs->setNextCancelAfterPdf(pdf);
    }
    // One dialog has been shown by now if a print came first, none otherwise, so the check below
    // counts from here.
    const int dialogsBefore = p.dialogs->printDialogs;

    QVERIFY(p.press(QStringLiteral("2 + 3 = Print")));
    QCOMPARE(p.dialogs->printDialogs, dialogsBefore + 1);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
    QCOMPARE(p.dialogs->messages(), QStringList());
    // The panel goes on working.
    QVERIFY(p.press(QStringLiteral("4 =")));
    // The first evaluation is on the tape only in the row that printed before; a cancelled print
    // leaves the tape whole.
    QCOMPARE(p.tape()->text(), QString(printedBefore ? QStringLiteral("\r\n1=1") : QString()) +
                                   QStringLiteral("\r\n2+3=5\r\n4=4"));
}

void TestTrelkPro::printWithoutPrinter_data()
{
    QTest::addColumn<char>("language"); // stored in Tessel.ini; 0: none
    QTest::addColumn<QString>("saying");
    QTest::newRow("English") << 'B' << QStringLiteral("No printer");
    QTest::newRow("German") << 'C' << QStringLiteral("kein Drucker");
    // The tests run with a French locale for the "," separator.
    QTest::newRow("nothing stored: the locale's language")
        << char(0) << QStringLiteral("Aucune imprimante");
}

void TestTrelkPro::printWithoutPrinter()
{
    QFETCH(char, language);
    QFETCH(QString, saying);
    // The message is worded in the stored language, so this comes before the panel is built.
    QVERIFY(m_folder.setLanguage(language));
    Panel p;
    p.dialogs->setNextUnusablePrinter();
    QVERIFY(p.press(QStringLiteral("2 + 3 = Print")));
    // One message and no more: the missing printer is not followed by a second failure.
    QCOMPARE(p.dialogs->messages().size(), 1);
    QVERIFY2(p.dialogs->messages()[0].contains(saying), qPrintable(p.dialogs->messages()[0]));
    QCOMPARE(p.tape()->text(), QStringLiteral("\r\n2+3=5"));
}

void TestTrelkPro::printWithoutModule_data()
{
    QTest::addColumn<QByteArray>("module"); // the file's content; empty: no file
    QTest::addColumn<char>("language");
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("saying");
    // The text up to the colon is Plumo's own and is compared from the start of the message; the
    // reason after it depends on the row.
    const QString english =
        QStringLiteral("The tape was not printed. The printing module could not be loaded: ");
    QTest::newRow("missing") << QByteArray() << 'B' << english
                             << QStringLiteral("libTrelkPrint.so does not exist");
    // The file exists but is no ELF library. With 256 bytes it is longer than an ELF header, so
    // the loader gets as far as judging the header instead of calling the file too short, and its
    // own words are expected.
    QTest::newRow("not a library") << QByteArray(256, 'x') << 'B' << english
                                   << QStringLiteral("libTrelkPrint.so: invalid ELF header");
    QTest::newRow("missing, in German")
        << QByteArray() << 'C'
        << QStringLiteral("Der Papierstreifen wurde nicht gedruckt. Das Druckmodul konnte nicht "
                          "geladen werden: die Bibliothek ")
        << QStringLiteral("libTrelkPrint.so existiert nicht");
}

void TestTrelkPro::printWithoutModule()
{
    QFETCH(QByteArray, module);
    QFETCH(char, language);
    QFETCH(QString, opening);
    QFETCH(QString, saying);
    QVERIFY(m_folder.setLanguage(language));
    QTemporaryDir moduleFolder;
    QVERIFY(moduleFolder.isValid());
    // For the row without content no file is made, and the folder given to the panel stays empty.
    if (!module.isEmpty()) {
        // The file object ends with this block, which closes it and puts its bytes on the disk
        // before anything tries to load it.
        QFile file(moduleFolder.filePath(QStringLiteral("libTrelkPrint.so")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(module), module.size());
    }
    SetPrintModuleFolderForTesting(moduleFolder.path());
    // The folder is a setting of the whole program, so it is reset even when a check fails;
    // otherwise later prints would look in a folder that is gone.
    const auto restore = qScopeGuard([] { SetPrintModuleFolderForTesting({}); });

    Panel p;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // An answer is ready although no dialog is expected: if one did open, the print would go
    // through and leave tape.pdf, which is checked for below.
    p.dialogs->setNextPrintToPdf(folder.filePath(QStringLiteral("tape.pdf")));
    QVERIFY(p.press(QStringLiteral("2 + 3 = Print")));
    // Said instead of printed, before any dialog.
    QCOMPARE(p.dialogs->printDialogs, 0);
    QCOMPARE(p.dialogs->messages().size(), 1);
    const QString message = p.dialogs->messages()[0];
    QVERIFY2(message.startsWith(opening), qPrintable(message));
    QVERIFY2(message.contains(saying), qPrintable(message));
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("tape.pdf"))));

    // Once the module is back, the next print loads it and prints.
    SetPrintModuleFolderForTesting({});
    // The message of the failed print has been checked; the next list must hold only what the
    // second print says.
    p.dialogs->clear();
    p.dialogs->setNextPrintToPdf(folder.filePath(QStringLiteral("tape.pdf")));
    // Just the print key: the evaluation is still on the tape, as the failed print took nothing
    // from it.
    QVERIFY(p.press(QStringLiteral("Print")));
    QCOMPARE(p.dialogs->messages(), QStringList());
    QVERIFY(QFile::exists(folder.filePath(QStringLiteral("tape.pdf"))));
    QCOMPARE(p.tape()->text(), QStringLiteral("\r\n2+3=5"));
}

void TestTrelkPro::printWrappedLine_data()
{
    QTest::addColumn<bool>("throughQueue"); // else to a PDF file
    QTest::newRow("to a PDF file") << false;
    // A queue whose driver passes the document on to a file, unchanged.
    QTest::newRow("through a print queue") << true;
}

void TestTrelkPro::printWrappedLine()
{
    QFETCH(bool, throughQueue);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QString pdf = folder.filePath(QStringLiteral("tape.pdf"));
    Panel p;
    if (throughQueue) {
        QString error;
        // The scheduler is started only in the tests that print through a queue.
        QVERIFY2(m_cups.start(&error), qPrintable(error));
        // The printed file goes to the scheduler's own folder, as it is the queue's backend that
        // writes it and not this program.
        pdf = m_cups.filePath(QStringLiteral("printed.pdf"));
        // That folder outlives the row, so a file left there by an earlier print must not be taken
        // for this one.
        QFile::remove(pdf);
        QVERIFY2(m_cups.addQueue(QStringLiteral("plumo-to-file"), QStringLiteral("file:") + pdf,
                                 QStringLiteral("gziptoany"), {}, &error),
                 qPrintable(error));
        p.dialogs->setNextPrinter(QStringLiteral("plumo-to-file"));
    } else {
        p.dialogs->setNextPrintToPdf(pdf);
    }
    // A short line before the long one gives the left edge against which the other rows are
    // measured.
    p.evaluate(QStringLiteral("2+3"));
    const QString longLine = QStringLiteral("1+").repeated(150) + QStringLiteral("1=151");
    p.evaluate(longLine.chopped(4));
    QVERIFY(p.press(QStringLiteral("Print")));
    if (throughQueue) {
        // Asked after until CUPS has printed it.
        const auto* watch = p.panel.findChild<QTimer*>(QStringLiteral("printJobWatch"));
        QVERIFY2(watch, "the panel does not follow the job");
        // A queue prints on its own time, so the file may be read only once the watch has stopped.
        // A timeout shows the end of the scheduler's log.
        QTRY_VERIFY2_WITH_TIMEOUT(!watch->isActive(), qPrintable(m_cups.logTail()), 20000);
    }
    QCOMPARE(p.dialogs->messages(), QStringList());

    const QStringList rows = printedRows(pdf);
    // One row for the sum and at least three for the long line, so that there are two continued
    // rows whose indents can be compared.
    QVERIFY2(rows.size() >= 4, qPrintable(rows.join(u'\n')));
    QCOMPARE(rows[0].trimmed(), QStringLiteral("2+3=5"));
    // Each evaluation starts at the left; the rows that continue one start further in.
    QCOMPARE(indentOf(rows[1]), indentOf(rows[0]));
    for (qsizetype i = 2; i < rows.size(); ++i) {
        QVERIFY2(indentOf(rows[i]) > indentOf(rows[0]), qPrintable(rows.join(u'\n')));
        // Rows 2 and up share one indent; for the first of them the comparison is with itself.
        QCOMPARE(indentOf(rows[i]), indentOf(rows[2]));
    }
    QStringList longRows;
    for (const QString& row : rows.mid(1))
        longRows << row.trimmed();
    // The indents are the only thing added: without them the rows give the line back unbroken.
    QCOMPARE(longRows.join(QString()), longLine);
}

void TestTrelkPro::printRefused_data()
{
    QTest::addColumn<char>("language"); // stored in Tessel.ini; 0: none
    QTest::addColumn<QString>("opening");
    QTest::newRow("English")
        << 'B'
        << QStringLiteral("The tape was not printed. The print system did not accept the job: ");
    QTest::newRow("Japanese") << 'G'
                              << QStringLiteral("テープは印刷されませんでした。印刷システムがジョブ"
                                                "を受け付けませんでした: ");
    QTest::newRow("nothing stored: the locale's language")
        << char(0)
        << QStringLiteral("Le ruban n'a pas été imprimé. Le système d'impression n'a pas accepté "
                          "le travail : ");
}

void TestTrelkPro::printRefused()
{
    QFETCH(char, language);
    QFETCH(QString, opening);
    const QString queue = QStringLiteral("plumo-refusing");
    QString error;
    QVERIFY2(m_cups.start(&error), qPrintable(error));
    QVERIFY2(m_cups.addQueue(queue, QStringLiteral("file:/dev/null"), {}, {}, &error),
             qPrintable(error));
    // The queue exists and runs but takes no jobs, so the refusal comes when the job is handed
    // over and not later.
    QCOMPARE(m_cups.run(QStringLiteral("cupsreject"),
                        {QStringLiteral("-r"), QStringLiteral("closed for the test"), queue}),
             0);
    // What CUPS answers lp, which hands its job over as Plumo does.
    QString said;
    // lp has to fail here as well; its words are the ones the panel must show after its own
    // opening.
    QVERIFY(m_cups.run(QStringLiteral("lp"),
                       {QStringLiteral("-d"), queue, m_cups.filePath(QStringLiteral("cupsd.conf"))},
                       &said) != 0);
    // "/usr/bin/lp: " stands before it.
    QVERIFY2(said.contains(u"lp: ") && said.contains(queue), qPrintable(said));
    // Everything up to and including the "lp: " goes; the 4 is its length.
    said.remove(0, said.indexOf(u"lp: ") + 4);

    QVERIFY(m_folder.setLanguage(language));
    Panel p;
    p.dialogs->setNextPrinter(queue);
    QVERIFY(p.press(QStringLiteral("2 + 3 = Print")));
    // Said at once, and the tape is kept.
    QCOMPARE(p.dialogs->messages(), QStringList{opening + said});
    QCOMPARE(p.tape()->text(), QStringLiteral("\r\n2+3=5"));
    QString jobs;
    // The refused job left nothing waiting in the queue.
    QCOMPARE(m_cups.run(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue}, &jobs), 0);
    QCOMPARE(jobs, QString());
}

void TestTrelkPro::printJobFails_data()
{
    QTest::addColumn<QString>("queue");
    QTest::addColumn<QString>("device"); // "<folder>": the scheduler's folder
    QTest::addColumn<QString>("filter"); // the driver's filter; empty: a raw queue
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("cancel");    // the job waits in a paused queue until cancelled there
    QTest::addColumn<QString>("saying"); // a colon at its end: CUPS's words follow
    // Left without its last character, because the rows end it differently: a colon where a reason
    // follows, a full stop where none does.
    const QString cancelled =
        QStringLiteral("The tape was not printed. The print system cancelled the job");
    // The "port" is a folder, which the backend cannot open (a backend that any user may
    // run, unlike the serial one); the policy has CUPS abort the job instead of holding it.
    QTest::newRow("a backend that fails, under the abort-job policy")
        << "plumo-aborting"
        << "parallel:<folder>" << QString() << QStringList{"printer-error-policy=abort-job"}
        << false << cancelled + u':';
    // CUPS stops the job and leaves the queue as it was.
    QTest::newRow("a filter that fails")
        << "plumo-stopping"
        << "file:/dev/null"
        << "/bin/false" << QStringList() << false
        << QStringLiteral("The tape was not printed. The print system stopped the job:");
    // The job never reaches a backend, so the scheduler has no reason to give and the message must
    // match as a whole.
    QTest::newRow("cancelled in its queue")
        << "plumo-paused"
        << "file:/dev/null" << QString() << QStringList() << true << cancelled + u'.';
}

void TestTrelkPro::printJobFails()
{
    QFETCH(QString, queue);
    QFETCH(QString, device);
    QFETCH(QString, filter);
    QFETCH(QStringList, options);
    QFETCH(bool, cancel);
    QFETCH(QString, saying);
    QString error;
    QVERIFY2(m_cups.start(&error), qPrintable(error));
    // The scheduler's folder is known only at run time, so the table holds a mark that is replaced
    // here.
    device.replace(QStringLiteral("<folder>"), m_cups.filePath(QString()));
    QVERIFY2(m_cups.addQueue(queue, device, filter, options, &error), qPrintable(error));
    // The queue is paused before the print, so the job is accepted but stays waiting until it is
    // cancelled below.
    if (cancel)
        QCOMPARE(m_cups.run(QStringLiteral("cupsdisable"), {queue}), 0);

    QVERIFY(m_folder.setLanguage('B'));
    Panel p;
    p.dialogs->setNextPrinter(queue);
    QVERIFY(p.press(QStringLiteral("2 + 3 = Print")));
    if (cancel)
        QCOMPARE(m_cups.run(QStringLiteral("cancel"), {QStringLiteral("-a"), queue}), 0);
    // Printing returns before the job is done; the failure is found by the timer that asks after
    // it, so the test keeps the event loop running until the message comes.
    QTRY_VERIFY2_WITH_TIMEOUT(!p.dialogs->messages().isEmpty(), qPrintable(m_cups.logTail()),
                              20000);
    QCOMPARE(p.dialogs->messages().size(), 1);
    const QString message = p.dialogs->messages()[0];
    if (saying.endsWith(u':')) {
        // CUPS's last word on the job, as lpstat shows it too.
        QVERIFY2(message.startsWith(saying + u' '), qPrintable(message));
        // What follows the colon and its one blank.
        const QString said = message.mid(saying.size() + 1);
        QString listing;
        // "-W all" lists finished jobs too, which by default would be left out, and "-l" adds the
        // text of their state.
        QCOMPARE(m_cups.run(QStringLiteral("lpstat"),
                            {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-l"),
                             QStringLiteral("-o"), queue},
                            &listing),
                 0);
        // The test for an empty text is needed because any listing contains it.
        QVERIFY2(!said.isEmpty() && listing.contains(said), qPrintable(listing));
    } else {
        QCOMPARE(message, saying);
    }
    QCOMPARE(p.tape()->text(), QStringLiteral("\r\n2+3=5"));
    // Said once: the job is not asked after any more.
    const auto* watch = p.panel.findChild<QTimer*>(QStringLiteral("printJobWatch"));
    QVERIFY(watch && !watch->isActive());
}

void TestTrelkPro::returnEvaluates_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
}

void TestTrelkPro::returnEvaluates()
{
    QFETCH(int, key);
    Panel p;
    p.entry()->setFocus();
    QTest::keyClicks(p.entry(), QStringLiteral("2+3"));
    // The Enter key of a keypad arrives with the keypad modifier, so it is sent as a keyboard
    // would send it.
    QTest::keyClick(p.entry(), Qt::Key(key),
                    key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(p.tape()->text(), QStringLiteral("\r\n2+3=5"));
    QCOMPARE(p.entry()->toPlainText(), QString());
    // With Shift a text box usually starts a new line. Here it evaluates as well, and the line is
    // empty by now, hence the message.
    QTest::keyClick(p.entry(), Qt::Key(key), Qt::ShiftModifier);
    QCOMPARE(p.tape()->text(), QStringLiteral("\r\n2+3=5\r\n=ERREUR Vierge"));
    // One block means that no line break got into the entry line.
    QCOMPARE(p.entry()->blockCount(), 1);
}

void TestTrelkPro::pasteFlattensLineBreaks_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("entry");
    QTest::newRow("LF") << "1\n+2"
                        << "4*1 +2";
    // CR and LF together become one blank, and the pair at the end leaves a blank there too.
    QTest::newRow("CR LF") << "1\r\n+2\r\n"
                           << "4*1 +2 ";
    QTest::newRow("paragraph separator") << QStringLiteral("1\u2029+2") << "4*1 +2";
    QTest::newRow("no line break") << "(1+2)"
                                   << "4*(1+2)";
}

void TestTrelkPro::pasteFlattensLineBreaks()
{
    QFETCH(QString, pasted);
    QFETCH(QString, entry);
    Panel p;
    // The text already in the line shows that a paste goes in at the cursor and does not replace
    // the line.
    QVERIFY(p.press(QStringLiteral("4 X")));
    QApplication::clipboard()->setText(pasted);
    p.entry()->paste();
    QCOMPARE(p.entry()->toPlainText(), entry);
    // Both are needed: a line break that stayed would make a second block.
    QCOMPARE(p.entry()->blockCount(), 1);
}

void TestTrelkPro::pastedPlusSign_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("entry");
    // The plus sign and the blank between the groups both go.
    QTest::newRow("empty line") << ""
                                << "+1 234,56"
                                << "1234,56";
    QTest::newRow("after an operator") << "2 X"
                                       << "+5"
                                       << "2*5";
    QTest::newRow("after a parenthesis") << "("
                                         << "+5"
                                         << "(5";
    // Here the plus sign is the operator between two numbers; without it the line would read 35.
    QTest::newRow("after a number") << "3"
                                    << "+5"
                                    << "3+5";
    QTest::newRow("after a closing parenthesis") << "( 3 )"
                                                 << "+5"
                                                 << "(3)+5";
    // Only an amount loses its sign: an expression goes in as it is.
    QTest::newRow("expression on an empty line") << ""
                                                 << "+3×4"
                                                 << "+3*4";
}

// What stands before the cursor decides. After "2*" a pasted "+5" gives "2*5", as the sign adds
// nothing there, while after "3" or "(3)" it is kept.
void TestTrelkPro::pastedPlusSign()
{
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, entry);
    Panel p;
    if (!typed.isEmpty())
        QVERIFY(p.press(typed));
    QApplication::clipboard()->setText(pasted);
    p.entry()->paste();
    QCOMPARE(p.entry()->toPlainText(), entry);
}

void TestTrelkPro::pastes_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("tape");

    // What is pasted, then the tape line once "+1" is typed after it, with "." and with ",".
    struct Row
    {
        const char* name;
        QString pasted;
        QString point;
        QString comma;
    };
    // The separator in use settles doubtful texts: "1.234" is 1.234 with the point but 1234 with
    // the comma, where the point can only part groups. "12,34,567" fits neither reading, so it
    // goes in unchanged and the evaluator reports it. A result loses the end zeros of its amount:
    // -1234.50+1 gives -1233.5.
    const Row rows[] = {
        {"comma groups", u"1,234.56"_qs, u"1234.56+1=1235.56"_qs, u"1234,56+1=1235,56"_qs},
        {"point groups", u"1.234,56"_qs, u"1234.56+1=1235.56"_qs, u"1234,56+1=1235,56"_qs},
        {"blank groups and euro", u"1 234,56 €"_qs, u"1234.56+1=1235.56"_qs,
         u"1234,56+1=1235,56"_qs},
        {"dollar", u"$1,234.56"_qs, u"1234.56+1=1235.56"_qs, u"1234,56+1=1235,56"_qs},
        {"negative", u"-1 234,50"_qs, u"-1234.50+1=-1233.5"_qs, u"-1234,50+1=-1233,5"_qs},
        {"apostrophe", u"1'234.5"_qs, u"1234.5+1=1235.5"_qs, u"1234,5+1=1235,5"_qs},
        {"one point", u"1.234"_qs, u"1.234+1=2.234"_qs, u"1234+1=1235"_qs},
        {"one comma", u"1,5"_qs, u"1.5+1=2.5"_qs, u"1,5+1=2,5"_qs},
        {"cell with its line end", u"1 234,56\r\n"_qs, u"1234.56+1=1235.56"_qs,
         u"1234,56+1=1235,56"_qs},
        {"Indian groups", u"12,34,567"_qs, u"12,34,567+1=ERREUR"_qs, u"12,34,567+1=ERREUR"_qs},
        {"times", u"3×4"_qs, u"3*4+1=13"_qs, u"3*4+1=13"_qs},
        {"divided by", u"8÷2"_qs, u"8/2+1=5"_qs, u"8/2+1=5"_qs},
        {"minus sign", u"\u22125"_qs, u"-5+1=-4"_qs, u"-5+1=-4"_qs},
        {"full width", u"\uFF11\uFF0B\uFF12"_qs, u"1+2+1=4"_qs, u"1+2+1=4"_qs},
        {"two lines", u"2×3\n+4"_qs, u"2*3 +4+1=11"_qs, u"2*3 +4+1=11"_qs},
    };
    for (const Row& row : rows) {
        // The row is used twice, once for each separator, with the expected line that belongs to
        // it.
        QTest::addRow("%s, Ctrl+V [.]", row.name)
            << QChar(u'.') << u"Ctrl+V"_qs << row.pasted << row.point;
        QTest::addRow("%s, Ctrl+V [,]", row.name)
            << QChar(u',') << u"Ctrl+V"_qs << row.pasted << row.comma;
    }
    // The conversions are covered by the rows above; one amount and one sign are enough to show
    // that each other way of pasting goes through them too.
    for (const QString& way : PlumoTest::pasteWays) {
        QTest::addRow("amount, %s", qPrintable(way))
            << QChar(u',') << way << u"1.234,56 €"_qs << u"1234,56+1=1235,56"_qs;
        QTest::addRow("times, %s", qPrintable(way))
            << QChar(u'.') << way << u"3×4"_qs << u"3*4+1=13"_qs;
    }
}

void TestTrelkPro::pastes()
{
    QFETCH(QChar, separator);
    QFETCH(QString, way);
    QFETCH(QString, pasted);
    QFETCH(QString, tape);
    PlumoTest::useSeparator(separator);
    Panel p;
    p.entry()->setFocus();
    // False when the text could not be pasted in this way, so that such a failure is not taken for
    // a wrong conversion.
    QVERIFY(PlumoTest::pasteInto(p.entry(), way, pasted));
    // Typed without moving the cursor, so it must stand after the pasted text; the result also
    // proves that the text can be evaluated and not just that it looks right.
    QTest::keyClicks(p.entry(), u"+1"_qs);
    QTest::keyClick(p.entry(), Qt::Key_Return);
    QCOMPARE(p.tape()->text(), u"\r\n"_qs + tape);
}

// The text holds what a paste would convert: groups, a euro sign, "×", a minus sign and a
// full-width digit. It is sent as key events with their own text because keyClicks() goes through
// Latin-1, which lacks some of these characters.
void TestTrelkPro::typingIsNotRewritten()
{
    Panel p;
    p.entry()->setFocus();
    // Key by key, each with its text, as a keyboard layout or an input method sends them.
    for (const QChar c : u"1.234,5 €+3×4−１"_qs)
        QTest::sendKeyEvent(QTest::Click, p.entry(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    QCOMPARE(p.entry()->toPlainText(), u"1.234,5 €+3×4−１"_qs);
    QTest::keyClick(p.entry(), Qt::Key_Return);
    // Evaluated as it was typed, so it is an error: the conversion is not made up for at this
    // point either.
    QCOMPARE(p.tape()->text(), u"\r\n1.234,5 €+3×4−１=ERREUR"_qs);
}

void TestTrelkPro::escapeEmptiesEntry()
{
    Panel p;
    p.entry()->setFocus();
    QTest::keyClicks(p.entry(), u"2"_qs);
    QTest::keyClick(p.entry(), Qt::Key_Return);
    QTest::keyClicks(p.entry(), u"12+3"_qs);
    QTest::keyClick(p.entry(), Qt::Key_Escape);
    // Escape drops the unfinished line without evaluating it, so the tape still has just the one
    // result.
    QCOMPARE(p.entry()->toPlainText(), QString());
    QCOMPARE(p.tape()->text(), u"\r\n2=2"_qs);
    QCOMPARE(QApplication::focusWidget(), p.entry());
    // No click or focus change in between: the line can be used again at once.
    QTest::keyClicks(p.entry(), u"5"_qs);
    QTest::keyClick(p.entry(), Qt::Key_Return);
    QCOMPARE(p.tape()->text(), u"\r\n2=2\r\n5=5"_qs);
}

void TestTrelkPro::escapeElsewhere()
{
    Panel p;
    QVERIFY(p.press(u"7"_qs));
    p.display()->setFocus();
    // A focus change may need the event loop, so the test waits for it; Escape sent too early
    // would test the entry line again.
    QTRY_COMPARE(QApplication::focusWidget(), p.display());
    QTest::keyClick(p.display(), Qt::Key_Escape);
    // Escape empties the line only from within it, and it does not close the panel.
    QCOMPARE(p.entry()->toPlainText(), u"7"_qs);
    QVERIFY(p.panel.isVisible());
}

void TestTrelkPro::history()
{
    Panel p;
    QPlainTextEdit* entry = p.entry();
    entry->setFocus();
    // Each as it went to the evaluator, blanks and "=" included; the empty line is no
    // expression to bring back.
    for (const QString& expression : {u"1+1"_qs, u" 2 * 3 "_qs, QString(), u"4=4"_qs}) {
        QTest::keyClicks(entry, expression);
        QTest::keyClick(entry, Qt::Key_Return);
    }
    // An unfinished line, which the walk through the history has to keep and give back.
    QTest::keyClicks(entry, u"9+"_qs);
    // Presses one key and gives the text that the line shows after it.
    const auto key = [&](Qt::Key k) {
        QTest::keyClick(entry, k);
        return entry->toPlainText();
    };
    // Up goes from the newest to the oldest and stays there; Down comes back and, past the newest,
    // ends at the unfinished "9+", where it stays as well.
    QCOMPARE(key(Qt::Key_Up), u"4=4"_qs);
    QCOMPARE(key(Qt::Key_Up), u" 2 * 3 "_qs);
    QCOMPARE(key(Qt::Key_Up), u"1+1"_qs);
    QCOMPARE(key(Qt::Key_Up), u"1+1"_qs);
    QCOMPARE(key(Qt::Key_Down), u" 2 * 3 "_qs);
    QCOMPARE(key(Qt::Key_Down), u"4=4"_qs);
    QCOMPARE(key(Qt::Key_Down), u"9+"_qs);
    QCOMPARE(key(Qt::Key_Down), u"9+"_qs);

    // A recalled line is edited and evaluated like any other, and is then the newest.
    QCOMPARE(key(Qt::Key_Up), u"4=4"_qs);
    QCOMPARE(key(Qt::Key_Up), u" 2 * 3 "_qs);
    // Takes away the blank at the end of the recalled " 2 * 3 ", so that the line becomes " 2 *
    // 3+1".
    QTest::keyClick(entry, Qt::Key_Backspace);
    QTest::keyClicks(entry, u"+1"_qs);
    QTest::keyClick(entry, Qt::Key_Return);
    // The recalled expression is added as a new line; its first evaluation stays as it was.
    QCOMPARE(p.tape()->text(),
             u"\r\n1+1=2\r\n 2 * 3 =6\r\n=ERREUR Vierge\r\n4=4=ERREUR\r\n 2 * 3+1=7"_qs);
    QCOMPARE(key(Qt::Key_Up), u" 2 * 3+1"_qs);
    // An edit makes the line the one being typed: past the newest it comes back.
    QTest::keyClicks(entry, u"0"_qs);
    // The edited line was " 2 * 3+10", which is no longer the recalled one, so Up starts again
    // from the newest and Down returns to the edit.
    QCOMPARE(key(Qt::Key_Up), u" 2 * 3+1"_qs);
    QCOMPARE(key(Qt::Key_Down), u" 2 * 3+10"_qs);
    // The keypad's arrows do the same.
    QTest::keyClick(entry, Qt::Key_Up, Qt::KeypadModifier);
    QCOMPARE(entry->toPlainText(), u" 2 * 3+1"_qs);
    // Shift+Up selects, as in any text box.
    QTest::keyClick(entry, Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(entry->toPlainText(), u" 2 * 3+1"_qs);
    // The text is unchanged and part of it is selected, so the key moved the cursor and did not
    // reach the history.
    QVERIFY(entry->textCursor().hasSelection());
}

void TestTrelkPro::historyOverSeveralRows()
{
    Panel p;
    QPlainTextEdit* entry = p.entry();
    entry->setFocus();
    // The sum of 1 to 60 written out is 170 characters long, enough to wrap over several rows of
    // the entry line.
    QString sum = u"1"_qs;
    for (int i = 2; i <= 60; ++i)
        sum += u'+' + QString::number(i);
    for (const QString& expression : {u"5-1"_qs, sum}) {
        QTest::keyClicks(entry, expression);
        QTest::keyClick(entry, Qt::Key_Return);
    }
    QTest::keyClick(entry, Qt::Key_Up);
    QCOMPARE(entry->toPlainText(), sum);
    // The rows are counted in the layout, since they come from wrapping: for the document it is
    // one block.
    const int rows = entry->document()->firstBlock().layout()->lineCount();
    // With fewer than three rows there would be none between the first and the last.
    QVERIFY2(rows >= 3, qPrintable(QString::number(rows)));
    // The cursor comes at the end: Up climbs the rows of the line before the older one.
    for (int row = 1; row < rows; ++row) {
        QTest::keyClick(entry, Qt::Key_Up);
        QCOMPARE(entry->toPlainText(), sum);
    }
    // The cursor is in the first row now, so Down goes to the second and not to a newer line.
    QTest::keyClick(entry, Qt::Key_Down);
    QCOMPARE(entry->toPlainText(), sum);
    // The first press returns to the top row, and only the second leaves the line for the older
    // one.
    QTest::keyClick(entry, Qt::Key_Up);
    QTest::keyClick(entry, Qt::Key_Up);
    QCOMPARE(entry->toPlainText(), u"5-1"_qs);
    // Down on a row above the last moves the cursor down within the line.
    QTest::keyClick(entry, Qt::Key_Down);
    QCOMPARE(entry->toPlainText(), sum);
    entry->moveCursor(QTextCursor::Start);
    QTest::keyClick(entry, Qt::Key_Down);
    QCOMPARE(entry->toPlainText(), sum);
    // The cursor left the start although the text is the same, so Down did move it within the
    // line.
    QVERIFY(entry->textCursor().position() > 0);
}

void TestTrelkPro::historyForgottenByC()
{
    Panel p;
    QPlainTextEdit* entry = p.entry();
    entry->setFocus();
    for (const QString& expression : {u"1+1"_qs, u"2+2"_qs, u"3+3"_qs}) {
        QTest::keyClicks(entry, expression);
        QTest::keyClick(entry, Qt::Key_Return);
    }
    // C empties the tape and the list of expressions together.
    QVERIFY(p.press(u"C"_qs));
    QTest::keyClick(entry, Qt::Key_Up);
    QCOMPARE(entry->toPlainText(), QString());
    // The history must work again afterwards, with this expression as its only one: the second Up
    // below finds nothing older.
    QTest::keyClicks(entry, u"4+4"_qs);
    QTest::keyClick(entry, Qt::Key_Return);
    QTest::keyClick(entry, Qt::Key_Up);
    QCOMPARE(entry->toPlainText(), u"4+4"_qs);
    QTest::keyClick(entry, Qt::Key_Up);
    QCOMPARE(entry->toPlainText(), u"4+4"_qs);
    QCOMPARE(p.tape()->text(), u"\r\n4+4=8"_qs);
}

void TestTrelkPro::shortcuts_data()
{
    // The widget that has the focus. The tape is read-only and takes keys of its own, so the
    // shortcuts are tried from there as well.
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("saveDialogs");
    QTest::addColumn<int>("printDialogs");
    QTest::newRow("Ctrl+S in the entry line") << "Text2" << int(Qt::Key_S) << 1 << 0;
    QTest::newRow("Ctrl+P in the entry line") << "Text2" << int(Qt::Key_P) << 0 << 1;
    QTest::newRow("Ctrl+S in the tape") << "Textchiffre" << int(Qt::Key_S) << 1 << 0;
    QTest::newRow("Ctrl+P in the tape") << "Textchiffre" << int(Qt::Key_P) << 0 << 1;
}

void TestTrelkPro::shortcuts()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, saveDialogs);
    QFETCH(int, printDialogs);
    Panel p;
    QWidget* target = p.control(focus);
    target->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), target);
    // No answer was prepared for the dialogs. The test only counts how many were opened, and the
    // zero in each row shows that the other one was not.
    QTest::keyClick(target, Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(p.dialogs->offeredNames.size(), saveDialogs);
    QCOMPARE(p.dialogs->printDialogs, printDialogs);
}

void TestTrelkPro::focusStaysInEntry()
{
    Panel p;
    for (const char* key : {"7", "+", "root", "=", "C", "Print", "Save"}) {
        // The focus is taken away before each key; otherwise it would still be in the entry line
        // from the last round and the check would prove nothing.
        p.display()->setFocus();
        QVERIFY(p.press(QString::fromUtf8(key)));
        QVERIFY2(QApplication::focusWidget() == p.entry(), key);
    }
}

void TestTrelkPro::tapeFollowsLongSessions()
{
    Panel p;
    // Forty lines are more than the display can show at once, which the check of the scroll range
    // confirms before its position is compared.
    for (int i = 0; i < 40; ++i)
        p.evaluate(QString::number(i));
    const QScrollBar* scroll = p.display()->verticalScrollBar();
    QVERIFY(scroll->maximum() > 0);
    // The newest line is in view without any scrolling by the user.
    QCOMPARE(scroll->value(), scroll->maximum());
    QCOMPARE(p.display()->toPlainText(),
             p.tape()->text().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void TestTrelkPro::tapeIsReadOnlyButCopyable()
{
    Panel p;
    QVERIFY(p.press(QStringLiteral("2 + 3 =")));
    QPlainTextEdit* display = p.display();
    display->setFocus();
    // Both kinds of editing are tried, adding and deleting, and neither may change the text.
    QTest::keyClicks(display, QStringLiteral("9"));
    QTest::keyClick(display, Qt::Key_Backspace);
    QCOMPARE(display->toPlainText(), QStringLiteral("\n2+3=5"));
    QTest::keyClick(display, Qt::Key_A, Qt::ControlModifier);
    // Select all and copy still work although the text is read-only; the copy has the line ends of
    // the display, not those of the store.
    QTest::keyClick(display, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("\n2+3=5"));
}

// Makes the application and runs the private slots. The moc output is included after it because a
// class with Q_OBJECT that is defined in a source file needs its meta-object code in that same
// file.
QTEST_MAIN(TestTrelkPro)
#include "TestTrelkPro.moc"
