/*
 * Drives the Option panel through its widgets and checks what reaches Money.ini and Tessel.ini,
 * the shared library state and the page. init gives each row a fresh program folder; a test stores
 * its files there, then makePanel builds a panel that reads them, and act turns an action's name
 * into a click. Messages collect in a fake, and a test that expects one has to clear it, because
 * cleanup fails on leftovers. Tests about waiting queue their timers before the click on Save, as
 * the click returns when the save has ended.
 */
#include "option/Option.h"
#include "option/OptionPictures.h"
#include "settings/LibraryState.h"
#include "settings/Profile.h"
#include "storage/WriteLock.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Files.h"
#include "tests/support/LockHolder.h"
#include "tests/support/ModalWatchdog.h"
#include "tests/support/Separator.h"
#include "tests/support/TemporaryProgramFolder.h"
#include "tests/support/Unprivileged.h"
#include "widgets/FocusStyle.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <csignal>
#include <memory>
#include <sys/resource.h>

using Trelk::Option;
using Trelk::State;

namespace {

// The line ends are bare "\n", and a save into an existing file has to keep them: tessel("B")
// saved with German chosen must equal tessel("C") byte for byte. A Money.ini that a save creates
// from nothing has "\r\n" instead.
QByteArray tessel(const char* letter)
{
    return QByteArray("[Langue]\nValue=") + letter + '\n';
}

// The three sections are the grid's columns €, $ and ¥, that is Text1, Text2 and Text3, and the
// keys of a section are the rows 0 to 4. Tests derive their expected bytes by replacing a piece
// such as "LivreEn=0,78", which works because that piece occurs once; keep such pieces unique when
// changing a rate.
const QByteArray storedRates = "[Money]\n"
                               "DollarsUS=1,1\n"
                               "LivreEn=0,85\n"
                               "Yen=160\n"
                               "DollarsCa=1,5\n"
                               "Euro=1\n"
                               "[DMoney]\n"
                               "DollarsUS=1\n"
                               "LivreEn=0,78\n"
                               "Yen=150\n"
                               "DollarsCa=1,37\n"
                               "Euro=0,91\n"
                               "[YenMoney]\n"
                               "DollarsUS=0,0067\n"
                               "LivreEn=0,0052\n"
                               "Yen=1\n"
                               "DollarsCa=0,0091\n"
                               "Euro=0,0062\n";

// A full disk as far as the writer can tell.
using DiskFull = PlumoTest::FileSizeLimit;

} // namespace

// Qt Test runs the private slots in the order of their declaration, with init and cleanup around
// each data row. A slot whose name ends in _data fills the table of the slot named before the
// ending and is not a test itself.
class TestOption : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void controlsAndTexts();
    void japanesePictureLoadsNoJapaneseFont();
    void japaneseShapesAreTheirPngs_data();
    void japaneseShapesAreTheirPngs();
    void startUp_data();
    void startUp();
    void captionsAfterButton_data();
    void captionsAfterButton();
    void gridLoadsColumnByColumn();
    void saveWithoutMoneyIniCreatesIt();
    void cancelKeepsFileAndTypedText();
    void systemInstallSavesInHome();
    void firstSaveWaitsForTheLock();
    void languageFlow_data();
    void languageFlow();
    void languageButtonsNamedAsGroup_data();
    void languageButtonsNamedAsGroup();
    void newpathWritesNothing();
    void failedSave_data();
    void failedSave();
    void rateIsOneLine_data();
    void rateIsOneLine();
    void languageNotSavedAfterRates_data();
    void languageNotSavedAfterRates();
    void messageInStoredLanguage();
    void ratesAreOneReplacement();
    void busyLockKeepsWindowAnswering();
    void oneSaveAtATime_data();
    void oneSaveAtATime();
    void closeWhileSaveWaits_data();
    void closeWhileSaveWaits();
    void waitLeavesWindowAsItWas();
    void rateBoxesSayWhatTheyHold_data();
    void rateBoxesSayWhatTheyHold();
    void rateBoxesFollowTheLanguage();
    void rateBoxNotANumberIsMarked_data();
    void rateBoxNotANumberIsMarked();
    void referenceRatesButton_data();
    void referenceRatesButton();

private:
    // A name inside the program folder. Files that a save puts into the user's own folder are
    // reached through userFilePath of m_dir instead.
    QString path(const QString& name) const { return m_dir->filePath(name); }
    void writeFile(const QString& name, const QByteArray& bytes);
    QByteArray readFile(const QString& name) const;
    std::unique_ptr<Option> makePanel();
    void act(Option& panel, const QString& action);
    // The index of the marked language button, -1 when none is marked and -2 when several are. It
    // is read from the buttons, so it can be checked against the code in State().
    static int markedLanguage(const Option& panel);

    // Replaced by init for each row, so no row sees another's files. The dialogs and the watchdog
    // below live as long as the test object and are cleared instead.
    std::unique_ptr<PlumoTest::TemporaryProgramFolder> m_dir;
    PlumoTest::FakeDialogs m_dialogs;
    PlumoTest::ModalWatchdog m_watchdog;
};

// The library state belongs to the process, so without the reset the language code of the row
// before would still stand. The row of startUp without a Tessel.ini, which expects code 0, depends
// on that.
void TestOption::init()
{
    m_dir = std::make_unique<PlumoTest::TemporaryProgramFolder>();
    QVERIFY(m_dir->isValid());
    Trelk::ResetLibraryStateForTesting();
    m_dialogs.clear();
    m_watchdog.reset();
}

// Puts the shared state back first and checks afterwards, because a failing check returns at once
// and would leave a changed separator or language code to the next row. The last check makes an
// unexpected message a failure in tests that do not look at messages at all.
void TestOption::cleanup()
{
    PlumoTest::restoreSeparator();
    Trelk::ResetLibraryStateForTesting();
    m_dir.reset();
    PLUMO_VERIFY_NO_MODAL(m_watchdog);
    QVERIFY2(m_dialogs.messages().isEmpty(), qPrintable(m_dialogs.messages().join(u"\n")));
}

// A failing QVERIFY returns from this helper alone: the failure is recorded, but the calling test
// goes on with its next step. The same holds for act.
void TestOption::writeFile(const QString& name, const QByteArray& bytes)
{
    QVERIFY(PlumoTest::store(path(name), bytes));
}

// The tests count on an empty result for a file that does not exist: startUp compares it with the
// empty bytes of its row without a Tessel.ini. Where a missing file must be told from an empty
// one, they ask QFile::exists as well.
QByteArray TestOption::readFile(const QString& name) const
{
    return PlumoTest::contentOf(path(name));
}

// The panel shows what the files hold when it is made, so a test writes them before this call.
// Waiting for the exposure lets clicks and keys reach a window that is really up. A timeout gives
// a warning and not a failure, since QVERIFY cannot be used in a function that returns a value.
std::unique_ptr<Option> TestOption::makePanel()
{
    auto panel = std::make_unique<Option>();
    panel->show();
    if (!QTest::qWaitForWindowExposed(panel.get()))
        qWarning("the panel was not exposed");
    return panel;
}

// The index is the stored letter's distance from 'A', and the library's code is the index plus 10:
// 'C' marks button 2 and goes with code 12.
int TestOption::markedLanguage(const Option& panel)
{
    int marked = -1;
    for (int i = 0; i < 7; ++i) {
        auto* button = panel.findChild<QRadioButton*>(QStringLiteral("OLang(%1)").arg(i));
        if (button && button->isChecked()) {
            // A second marked button ends the search with -2, a value that no table expects, so a
            // broken exclusive choice fails instead of passing as its first button.
            if (marked >= 0)
                return -2; // more than one marked
            marked = i;
        }
    }
    return marked;
}

// One user action, by the name of the control it goes to.
void TestOption::act(Option& panel, const QString& action)
{
    // Both buttons share the name Command1, with index 0 for Save and 1 for Cancel. mouseClick
    // delivers its events before it returns, and a save that waits for a lock waits inside the
    // click, so the line after act can already look at the files.
    if (action == u"Save" || action == u"Cancel") {
        auto* button = panel.findChild<QPushButton*>(
            action == u"Save" ? QStringLiteral("Command1(0)") : QStringLiteral("Command1(1)"));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    } else if (action == u"Image1") {
        auto* picture = panel.findChild<QLabel*>(QStringLiteral("Image1"));
        QVERIFY(picture);
        QTest::mouseClick(picture, Qt::LeftButton);
    } else {
        // Any other action is taken as the object name of a language button, for example
        // "OLang(2)". A name that does not exist fails with that name in the message.
        auto* button = panel.findChild<QRadioButton*>(action);
        QVERIFY2(button, qPrintable(action));
        // Clicks count on the indicator and the caption, not on the empty rest of the row.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        // Tells a click that missed the button from a choice that was lost later, in the save.
        QVERIFY(button->isChecked());
    }
}

// Nothing is stored here, so this also fixes what the page shows without a language: the frame and
// the row labels are in English.
void TestOption::controlsAndTexts()
{
    auto panel = makePanel();

    auto* frame = panel->findChild<QGroupBox*>(QStringLiteral("Frame1"));
    QVERIFY(frame);
    QCOMPARE(frame->title(), QStringLiteral("Money"));

    const QString headers[] = {QStringLiteral("€"), QStringLiteral("$"), QStringLiteral("¥")};
    for (int column = 0; column < 3; ++column) {
        auto* header = frame->findChild<QLabel*>(QStringLiteral("Label4(%1)").arg(column));
        QVERIFY(header);
        QCOMPARE(header->text(), headers[column]);
        QVERIFY(header->font().bold());
    }

    const QString rows[] = {QStringLiteral("US Dollars"), QStringLiteral("English Pound"),
                            QStringLiteral("Japanese Yen"), QStringLiteral("Canadian Dollars"),
                            QStringLiteral("Euro")};
    for (int row = 0; row < 5; ++row) {
        auto* label = frame->findChild<QLabel*>(QStringLiteral("Label1(%1)").arg(row));
        QVERIFY(label);
        QCOMPARE(label->text(), rows[row]);
        for (int column = 0; column < 3; ++column) {
            // Columns count from 1 in the object names and rows from 0, so column 2 and row 4 name
            // the box "Text3(4)".
            const QString name = QStringLiteral("Text%1(%2)").arg(column + 1).arg(row);
            auto* box = frame->findChild<QLineEdit*>(name);
            QVERIFY2(box, qPrintable(name));
            // A box has no caption of its own, so its accessible name joins the row's label and
            // the column's sign: "Euro ¥" for Text3(4).
            QCOMPARE(box->accessibleName(), rows[row] + u' ' + headers[column]);
            // Boxes of a row line up with their label.
            QCOMPARE(box->y(), label->y());
        }
    }

    const QString languages[] = {QStringLiteral("Français"), QStringLiteral("English"),
                                 QStringLiteral("Deutsh"),   QStringLiteral("Español"),
                                 QStringLiteral("Italiano"), QStringLiteral("Português"),
                                 QStringLiteral("Japanese")};
    for (int i = 0; i < 7; ++i) {
        auto* button = panel->findChild<QRadioButton*>(QStringLiteral("OLang(%1)").arg(i));
        QVERIFY(button);
        QCOMPARE(button->text(), languages[i]);
        // In the panel's unseen language group, at the button's place on the panel.
        QCOMPARE(button->parentWidget()->objectName(), QStringLiteral("LanguageGroup"));
        QCOMPARE(button->parentWidget()->parentWidget(), panel.get());
        // The buttons are children of the group, so their own position would be relative to it;
        // mapTo gives the place on the panel. The rows are 16 apart, which puts button 6 at (24,
        // 272).
        QCOMPARE(button->mapTo(panel.get(), QPoint(0, 0)), QPoint(24, 176 + 16 * i));
    }

    auto* picture = panel->findChild<QLabel*>(QStringLiteral("Image1"));
    QVERIFY(picture);
    QCOMPARE(picture->accessibleName(), QStringLiteral("Japanese"));
    // The size is counted without the pixel ratio: 72 by 24 pixels at ratio 2 pass just as 36 by
    // 12 pixels at ratio 1 do.
    QCOMPARE(picture->pixmap().deviceIndependentSize().toSize(), QSize(36, 12));
    QVERIFY(!picture->pixmap().toImage().isNull());

    QVERIFY(panel->findChild<QPushButton*>(QStringLiteral("Command1(0)")));
    QVERIFY(panel->findChild<QPushButton*>(QStringLiteral("Command1(1)")));
}

// Font files that this process has mapped.
static QStringList mappedFontFiles()
{
    // Linux lists a process's memory mappings in this file, one to a line with the mapped file's
    // path at the end. If it cannot be opened the list stays empty, which the caller treats as a
    // failure and not as "no fonts".
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QStringList files;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        // The path begins at the line's first slash. A mapping without a file has no slash and
        // gives an empty name, which fits none of the font endings. One file can be mapped in
        // several pieces, so names already in the list are skipped.
        const int slash = line.indexOf('/');
        const QString file = slash < 0 ? QString() : QString::fromLocal8Bit(line.mid(slash));
        if (!files.contains(file) &&
            (file.endsWith(u".ttf") || file.endsWith(u".otf") || file.endsWith(u".ttc")))
            files << file;
    }
    return files;
}

void TestOption::japanesePictureLoadsNoJapaneseFont()
{
    // A dark palette: the word must still stand out from the window.
    const QPalette saved = QApplication::palette();
    // The palette belongs to the whole application, so it is put back as soon as the panel is
    // built. The picture examined below must still have the light ink that suits the dark palette
    // it was made under.
    QPalette dark = saved;
    dark.setColor(QPalette::Window, Qt::black);
    dark.setColor(QPalette::WindowText, Qt::white);
    QApplication::setPalette(dark);
    auto panel = makePanel();
    QApplication::setPalette(saved);
    panel->grab(); // paints every control, the picture too

    auto* picture = panel->findChild<QLabel*>(QStringLiteral("Image1"));
    QVERIFY(picture);
    const QImage image =
        picture->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Counts the pixels that were really examined. A wholly transparent picture would pass the
    // grey test in the loop without a single comparison, so the count has to exceed 20 afterwards.
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // In the premultiplied format white at alpha 128 is stored as 128 in each colour,
            // which would look mid-grey. Dividing the alpha out gives 255 again, so the limit of
            // 250 judges the ink's colour and not how opaque it is.
            const QRgb pixel = qUnpremultiply(image.pixel(x, y));
            // The thin edges of the strokes are left out: at a low alpha the stored colours are
            // rounded so coarsely that the recovered grey says little.
            if (qAlpha(pixel) >= 128) {
                ++ink;
                QVERIFY2(qGray(pixel) >= 250, qPrintable(QString::number(qGray(pixel))));
            }
        }
    }
    QVERIFY2(ink > 20, qPrintable(QString::number(ink)));

    // The list is taken before the loop opens the files itself, so the test's own reading cannot
    // add to it.
    const QStringList fonts = mappedFontFiles();
    QVERIFY(!fonts.isEmpty()); // the Latin captions were drawn from some font file
    for (const QString& file : fonts) {
        // A font that contains 日 would mean that a Japanese font was loaded after all. The size 12
        // plays no part in whether a character is supported, and a file that QRawFont cannot read
        // is passed over.
        const QRawFont font(file, 12);
        QVERIFY2(!font.isValid() || !font.supportsCharacter(U'日'), qPrintable(file));
    }
}

// The word's shape, compiled in as pixels, is the PNG's, at both scales.
void TestOption::japaneseShapesAreTheirPngs_data()
{
    QTest::addColumn<QImage>("shape");
    QTest::addColumn<QString>("png");
    // The resource folder comes from the build as a macro, so the PNGs are read from there and not
    // from resources inside the program.
    const QString resources = QStringLiteral(PLUMO_RESOURCES);
    QTest::newRow("x1") << Trelk::JapaneseWord.image()
                        << resources + QStringLiteral("/japanese.png");
    QTest::newRow("x2") << Trelk::JapaneseWordAt2x.image()
                        << resources + QStringLiteral("/japanese@2x.png");
}

void TestOption::japaneseShapesAreTheirPngs()
{
    QFETCH(QImage, shape);
    QFETCH(QString, png);
    // QCOMPARE holds images of different formats to be unequal even when they look alike, so the
    // PNG is brought into the format expected of the compiled shape. An unreadable file stays null
    // through the conversion and fails at the next check.
    QImage expected = QImageReader(png).read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QVERIFY(!expected.isNull());
    expected.setDevicePixelRatio(1); // the reader takes it from the name's "@2x"
    QCOMPARE(shape, expected);
}

void TestOption::startUp_data()
{
    QTest::addColumn<QByteArray>("stored"); // Tessel.ini; empty for none
    QTest::addColumn<QString>("saveCaption");
    QTest::addColumn<QString>("cancelCaption");
    QTest::addColumn<int>("marked");
    QTest::addColumn<int>("code");

    const QString ok = QStringLiteral("OK");
    // The marked index and the code follow from the letter: 'D' gives 3 and 13. The captions are
    // compared exactly, with the blank at the end of the Spanish one and the small first letter of
    // the German one, so do not tidy them.
    QTest::newRow("A") << tessel("A") << ok << QStringLiteral("Annulé") << 0 << 10;
    QTest::newRow("B") << tessel("B") << ok << QStringLiteral("Cancel") << 1 << 11;
    QTest::newRow("C") << tessel("C") << ok << QStringLiteral("cancel") << 2 << 12;
    QTest::newRow("D") << tessel("D") << ok << QStringLiteral("cancelación ") << 3 << 13;
    QTest::newRow("E") << tessel("E") << ok << QStringLiteral("Cancel") << 4 << 14;
    QTest::newRow("F") << tessel("F") << ok << QStringLiteral("Cancel") << 5 << 15;
    QTest::newRow("G") << tessel("G") << ok << QStringLiteral("Cancel") << 6 << 16;
    // A value other than one capital letter from 'A' to 'G' counts as no language. The two buttons
    // then keep the caption "Command1", no language is marked and the code is 0.
    const QString initial = QStringLiteral("Command1");
    QTest::newRow("lower-case g") << tessel("g") << initial << initial << -1 << 0;
    QTest::newRow("two letters") << tessel("AB") << initial << initial << -1 << 0;
    QTest::newRow("no Tessel.ini") << QByteArray() << initial << initial << -1 << 0;
}

void TestOption::startUp()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, saveCaption);
    QFETCH(QString, cancelCaption);
    QFETCH(int, marked);
    QFETCH(int, code);

    // An empty column means that no file is written, which is different from writing an empty one;
    // the check at the end would then still find no Tessel.ini.
    if (!stored.isEmpty())
        writeFile(QStringLiteral("Tessel.ini"), stored);
    auto panel = makePanel();

    // The captions, the mark and the code are checked apart, because each could miss the stored
    // language while the others follow it.
    QCOMPARE(panel->findChild<QPushButton*>(QStringLiteral("Command1(0)"))->text(), saveCaption);
    QCOMPARE(panel->findChild<QPushButton*>(QStringLiteral("Command1(1)"))->text(), cancelCaption);
    QCOMPARE(markedLanguage(*panel), marked);
    QCOMPARE(State().CodeLangue, code);
    // Starting writes nothing.
    QCOMPARE(readFile(QStringLiteral("Tessel.ini")), stored);
    QVERIFY(!QFile::exists(path(QStringLiteral("Money.ini"))));
}

void TestOption::captionsAfterButton_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("saveCaption");
    QTest::addColumn<QString>("cancelCaption"); // empty: whatever the language stored
    QTest::addColumn<int>("marked");

    const QString ok = QStringLiteral("OK");
    // The caption can change with the first press of either button: English starts as "Cancel", as
    // startUp shows, and reads "cancel" afterwards, while French keeps "Annulé".
    QTest::newRow("A, Cancel") << tessel("A") << "Cancel" << ok << QStringLiteral("Annulé") << 0;
    QTest::newRow("B, Cancel") << tessel("B") << "Cancel" << ok << QStringLiteral("cancel") << 1;
    QTest::newRow("B, Save") << tessel("B") << "Save" << ok << QStringLiteral("cancel") << 1;
    QTest::newRow("C, Save") << tessel("C") << "Save" << ok << QStringLiteral("cancel") << 2;
    QTest::newRow("D, Cancel") << tessel("D") << "Cancel" << ok << QString() << 3;
    QTest::newRow("G, Save") << tessel("G") << "Save" << ok << QStringLiteral("cancel") << 6;
    const QString initial = QStringLiteral("Command1");
    // With no language stored a press gives the buttons no caption either, so both still read
    // "Command1" afterwards.
    QTest::newRow("none, Save") << QByteArray() << "Save" << initial << initial << -1;
    QTest::newRow("none, Cancel") << QByteArray() << "Cancel" << initial << initial << -1;
}

void TestOption::captionsAfterButton()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, button);
    QFETCH(QString, saveCaption);
    QFETCH(QString, cancelCaption);
    QFETCH(int, marked);

    if (!stored.isEmpty())
        writeFile(QStringLiteral("Tessel.ini"), stored);
    auto panel = makePanel();
    act(*panel, button);

    QCOMPARE(panel->findChild<QPushButton*>(QStringLiteral("Command1(0)"))->text(), saveCaption);
    const QString cancel = panel->findChild<QPushButton*>(QStringLiteral("Command1(1)"))->text();
    // The Spanish row leaves its caption open and asks merely that the button is not left blank.
    if (cancelCaption.isEmpty())
        QVERIFY(!cancel.isEmpty());
    else
        QCOMPARE(cancel, cancelCaption);
    QCOMPARE(markedLanguage(*panel), marked);
    // Index and code move together: 6 goes with 16, and no mark goes with code 0 and not with 9.
    QCOMPARE(State().CodeLangue, marked >= 0 ? marked + 10 : 0);
    // Nothing stored and nothing chosen: Save stores rates only.
    QCOMPARE(readFile(QStringLiteral("Tessel.ini")), stored);
}

void TestOption::gridLoadsColumnByColumn()
{
    // Names in other letter cases reach the same entries; one entry is missing.
    QByteArray rates = storedRates;
    // The line "DollarsCa=0,0091" occurs once, in [YenMoney], so removing it leaves Text3(3) empty
    // and touches no other box. The section name in small letters must still fill the whole $
    // column.
    rates.replace("[DMoney]", "[dmoney]").replace("DollarsCa=0,0091\n", "");
    // The key is in small letters and its value is no number; the box has to show the words as
    // stored, since loading does not judge them.
    rates.replace("LivreEn=0,85", "livreen=pas un nombre");
    // A stored value longer than anyone would type is shown whole all the same.
    const QString longer = QStringLiteral("1,") + QString(60, u'0') + u'1';
    // The value has 63 characters: "1,", sixty zeros and a "1". That is beyond the 40 to which
    // rateIsOneLine expects a paste to be cut, so loading a file must not go through the same
    // limit.
    rates.replace("DollarsCa=1,5", "DollarsCa=" + longer.toUtf8());
    writeFile(QStringLiteral("Money.ini"), rates);
    auto panel = makePanel();

    // The first index is the column, that is the section, and the second the row, as in
    // storedRates. The empty text stands for the entry taken out above.
    const QString expected[3][5] = {
        {"1,1", "pas un nombre", "160", longer, "1"},
        {"1", "0,78", "150", "1,37", "0,91"},
        {"0,0067", "0,0052", "1", "", "0,0062"},
    };
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 5; ++row) {
            const QString name = QStringLiteral("Text%1(%2)").arg(column + 1).arg(row);
            QCOMPARE(panel->findChild<QLineEdit*>(name)->text(), expected[column][row]);
        }
}

void TestOption::saveWithoutMoneyIniCreatesIt()
{
    auto panel = makePanel();
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 5; ++row) {
            const QString name = QStringLiteral("Text%1(%2)").arg(column + 1).arg(row);
            auto* box = panel->findChild<QLineEdit*>(name);
            QVERIFY(box->text().isEmpty());
            // Two boxes are left out on purpose: Text3(2) is typed into below, and Text1(4) stays
            // empty to show how an empty box is stored. The others get their column and row as
            // value, so Text2(3) holds "2.3" and a mixed-up box would show in the file.
            if (name != u"Text3(2)" && name != u"Text1(4)")
                box->setText(QStringLiteral("%1.%2").arg(column + 1).arg(row));
        }
    // Typed text is stored as typed, and an empty box as an empty value.
    QTest::keyClicks(panel->findChild<QLineEdit*>(QStringLiteral("Text3(2)")), "1 234,5");

    act(*panel, QStringLiteral("Save"));

    // The whole file is compared, which fixes the order of sections and keys, the "\r\n" of a new
    // file and the line "Euro=" for the empty box. "1 234,5" keeps its blank and its comma.
    QCOMPARE(readFile(QStringLiteral("Money.ini")), QByteArray("[Money]\r\n"
                                                               "DollarsUS=1.0\r\n"
                                                               "LivreEn=1.1\r\n"
                                                               "Yen=1.2\r\n"
                                                               "DollarsCa=1.3\r\n"
                                                               "Euro=\r\n"
                                                               "[DMoney]\r\n"
                                                               "DollarsUS=2.0\r\n"
                                                               "LivreEn=2.1\r\n"
                                                               "Yen=2.2\r\n"
                                                               "DollarsCa=2.3\r\n"
                                                               "Euro=2.4\r\n"
                                                               "[YenMoney]\r\n"
                                                               "DollarsUS=3.0\r\n"
                                                               "LivreEn=3.1\r\n"
                                                               "Yen=1 234,5\r\n"
                                                               "DollarsCa=3.3\r\n"
                                                               "Euro=3.4\r\n"));
    QCOMPARE(Trelk::Profile::read(path(QStringLiteral("Money.ini")), QStringLiteral("YenMoney"),
                                  QStringLiteral("Yen")),
             QStringLiteral("1 234,5"));
    // Saving rates without a chosen or stored language must not create a language file.
    QVERIFY(!QFile::exists(path(QStringLiteral("Tessel.ini"))));
}

void TestOption::cancelKeepsFileAndTypedText()
{
    writeFile(QStringLiteral("Money.ini"), storedRates);
    auto panel = makePanel();
    auto* box = panel->findChild<QLineEdit*>(QStringLiteral("Text2(1)"));
    // Selecting first makes the typed keys replace "0,78"; otherwise they would be added to it.
    box->selectAll();
    QTest::keyClicks(box, "0,8");

    // Cancel leaves the file alone but does not load the grid again, so the typed rate is still in
    // its box and the Save that follows stores it.
    act(*panel, QStringLiteral("Cancel"));
    QCOMPARE(readFile(QStringLiteral("Money.ini")), storedRates);
    QCOMPARE(box->text(), QStringLiteral("0,8"));

    act(*panel, QStringLiteral("Save"));
    // One value differs from the stored bytes and nothing else may, neither the order of the lines
    // nor their bare "\n".
    QByteArray saved = storedRates;
    saved.replace("LivreEn=0,78", "LivreEn=0,8");
    QCOMPARE(readFile(QStringLiteral("Money.ini")), saved);
}

// A program folder the user may not write, as a system install has it: the grid shows the
// program folder's rates and language until the user saves, "OK" writes the user's own
// files, "Cancel" writes nothing, and the program folder stays as it was.
void TestOption::systemInstallSavesInHome()
{
    // Permission bits do not hold back a process that runs as root, so the test needs an ordinary
    // user. A true result ends this run before it has touched the folder.
    if (PlumoTest::rerunUnprivileged())
        return;
    writeFile(QStringLiteral("Money.ini"), storedRates);
    writeFile(QStringLiteral("Tessel.ini"), tessel("B"));
    // Comes after the two files are written, since nothing can be created in the folder from here
    // on.
    QVERIFY(m_dir->makeReadOnly());
    auto panel = makePanel();
    QCOMPARE(markedLanguage(*panel), 1);
    auto* box = panel->findChild<QLineEdit*>(QStringLiteral("Text2(1)"));
    QCOMPARE(box->text(), QStringLiteral("0,78"));
    box->selectAll();
    QTest::keyClicks(box, "0,8");
    // Choosing German and cancelling must not put a Money.ini into the user's folder, although the
    // grid holds a changed rate at that moment.
    act(*panel, QStringLiteral("OLang(2)"));
    act(*panel, QStringLiteral("Cancel"));
    QVERIFY(!QFileInfo::exists(m_dir->userFilePath(QStringLiteral("Money.ini"))));

    // The language has to be chosen again because Cancel dropped the choice, while the typed "0,8"
    // survived it and is not typed again.
    act(*panel, QStringLiteral("OLang(2)"));
    act(*panel, QStringLiteral("Save"));
    QByteArray saved = storedRates;
    saved.replace("LivreEn=0,78", "LivreEn=0,8");
    // Gives empty bytes when the user's file is missing, so a save that went elsewhere shows up as
    // a difference in the comparisons below.
    auto userFile = [this](const QString& name) {
        QFile file(m_dir->userFilePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QCOMPARE(userFile(QStringLiteral("Money.ini")), saved);
    QCOMPARE(userFile(QStringLiteral("Tessel.ini")), tessel("C"));
    QCOMPARE(readFile(QStringLiteral("Money.ini")), storedRates);
    QCOMPARE(readFile(QStringLiteral("Tessel.ini")), tessel("B"));
    // Hidden entries are listed as well, so neither a temporary nor a lock file may have been left
    // in the program folder. The names come sorted, which is why the expected list is in that
    // order.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{"Money.ini", "Tessel.ini"}));

    // A panel made now reads the user's files.
    auto again = makePanel();
    QCOMPARE(markedLanguage(*again), 2);
    QCOMPARE(again->findChild<QLineEdit*>(QStringLiteral("Text2(1)"))->text(),
             QStringLiteral("0,8"));
}

// The first save under a system install copies the program folder's Money.ini into the
// user's folder: a write like every other. While another program holds the user's file's
// lock the copy waits (the window answering), and once it holds the lock it looks again:
// here trelk-ini made the user's file meanwhile, which is then kept and saved into.
void TestOption::firstSaveWaitsForTheLock()
{
    // As in systemInstallSavesInHome, a read-only folder means something for an ordinary user
    // alone.
    if (PlumoTest::rerunUnprivileged())
        return;
    writeFile(QStringLiteral("Money.ini"), storedRates);
    writeFile(QStringLiteral("Tessel.ini"), tessel("B"));
    QVERIFY(m_dir->makeReadOnly());
    const QString own = m_dir->userFilePath(QStringLiteral("Money.ini"));
    // The user's folder is made here, ahead of the first save, so that the lock for a file inside
    // it can already be held.
    QVERIFY(QDir().mkpath(QFileInfo(own).path()));
    auto panel = makePanel();
    auto* box = panel->findChild<QLineEdit*>(QStringLiteral("Text2(1)"));
    box->selectAll();
    QTest::keyClicks(box, "0,8");
    // The lock belongs to the user's file, which does not exist yet; creating that file is the
    // write that has to wait.
    PlumoTest::LockHolder holder(Trelk::LockPath(own));
    QVERIFY(holder.isHolding());

    // Runs in the first wait of the save: the other program lets go, then trelk-ini writes.
    bool waited = false;
    bool writtenWhileLocked = false;
    // Starts at a value other than 0, so a callback that did not run cannot pass for a successful
    // exit of the program.
    int trelkIni = -1;
    // Queued before the click and due at once, but it can run only when the save gives control
    // back to the event loop. If the save did not wait, waited would still be false at the check
    // after act.
    QTimer::singleShot(0, this, [&] {
        waited = true;
        // Looked at while the lock is still held. Asked after the release, the question could no
        // longer tell an early copy from the file that trelk-ini writes.
        writtenWhileLocked = QFileInfo::exists(own);
        holder.release();
        trelkIni = QProcess::execute(QStringLiteral(TRELK_INI),
                                     {"write", own, "Notes", "By", "trelk-ini"});
    });
    act(*panel, QStringLiteral("Save"));
    QVERIFY(waited);
    QVERIFY2(!writtenWhileLocked,
             "the user's Money.ini was made while another program held its lock");
    QCOMPARE(trelkIni, 0);
    // Both entries must be in the one file: the note shows that the copy did not replace what
    // trelk-ini wrote, and the rate shows that the save went into that same file.
    QCOMPARE(Trelk::Profile::read(own, QStringLiteral("Notes"), QStringLiteral("By")),
             QStringLiteral("trelk-ini"));
    QCOMPARE(Trelk::Profile::read(own, QStringLiteral("DMoney"), QStringLiteral("LivreEn")),
             QStringLiteral("0,8"));
    QCOMPARE(readFile(QStringLiteral("Money.ini")), storedRates);
}

void TestOption::languageFlow_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QByteArray>("letter"); // in Tessel.ini at the end; empty: no file
    QTest::addColumn<int>("marked");

    // The actions run from left to right on one panel. The last two columns describe the end
    // state: the letter in the file and the marked button, 'C' and 2 here.
    QTest::newRow("Deutsh and Save")
        << tessel("B") << QStringList{"OLang(2)", "Save"} << QByteArray("C") << 2;
    QTest::newRow("Save twice") << tessel("B") << QStringList{"Save", "Save"} << QByteArray("B")
                                << 1;
    QTest::newRow("French stored, Save twice")
        << tessel("A") << QStringList{"Save", "Save"} << QByteArray("A") << 0;
    QTest::newRow("Cancel drops the choice")
        << tessel("B") << QStringList{"OLang(2)", "Cancel"} << QByteArray("B") << 1;
    // A cancelled choice must not come back: the Save after it stores 'B' again and not the 'E' of
    // button 4.
    QTest::newRow("Cancel then Save keeps the stored one")
        << tessel("B") << QStringList{"OLang(4)", "Cancel", "Save"} << QByteArray("B") << 1;
    QTest::newRow("picture and Save")
        << tessel("B") << QStringList{"Image1", "Save"} << QByteArray("G") << 6;
    QTest::newRow("picture and Cancel")
        << tessel("C") << QStringList{"Image1", "Cancel"} << QByteArray("C") << 2;
    QTest::newRow("first choice, nothing stored")
        << QByteArray() << QStringList{"OLang(5)", "Save"} << QByteArray("F") << 5;
    // Without a stored language there is nothing to return to, so Cancel leaves no button marked,
    // and the Save after it does not create a Tessel.ini.
    QTest::newRow("choice cancelled, nothing stored")
        << QByteArray() << QStringList{"OLang(3)", "Cancel", "Save"} << QByteArray() << -1;
    QTest::newRow("two choices, the last one counts")
        << tessel("A") << QStringList{"OLang(6)", "OLang(1)", "Save"} << QByteArray("B") << 1;
}

void TestOption::languageFlow()
{
    QFETCH(QByteArray, stored);
    QFETCH(QStringList, actions);
    QFETCH(QByteArray, letter);
    QFETCH(int, marked);

    if (!stored.isEmpty())
        writeFile(QStringLiteral("Tessel.ini"), stored);
    auto panel = makePanel();
    for (const QString& action : actions) {
        act(*panel, action);
        // "OLang(" has six characters, so the digit is at index 6: "OLang(5)" gives 5 and the code
        // 15. The code changes with the click itself, before a Save has stored the choice.
        if (action.startsWith(u"OLang("))
            QCOMPARE(State().CodeLangue, action.mid(6, 1).toInt() + 10);
        if (action == u"Image1") {
            QCOMPARE(State().CodeLangue, 16);
            QCOMPARE(markedLanguage(*panel), 6);
        }
    }

    QCOMPARE(Trelk::Profile::read(path(QStringLiteral("Tessel.ini")), QStringLiteral("Langue"),
                                  QStringLiteral("Value"))
                 .toLatin1(),
             letter);
    // Reading gives an empty text both for a missing file and for a missing entry, so the absence
    // of the file is checked by itself.
    if (letter.isEmpty())
        QVERIFY(!QFile::exists(path(QStringLiteral("Tessel.ini"))));
    QCOMPARE(markedLanguage(*panel), marked);
    QCOMPARE(State().CodeLangue, marked >= 0 ? marked + 10 : 0);
}

void TestOption::languageButtonsNamedAsGroup_data()
{
    // The first name is the one for the stored language, the last the one after choosing and
    // saving another on the same panel.
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("chosen"); // saved on the page
    QTest::addColumn<QString>("nameAfterSave");
    QTest::newRow("English, then German") << tessel("B") << "Language"
                                          << "OLang(2)"
                                          << "Sprache";
    QTest::newRow("French, then Japanese through the picture") << tessel("A") << "Langue"
                                                               << "Image1"
                                                               << "言語";
    QTest::newRow("Portuguese, then Italian") << tessel("F") << "Idioma"
                                              << "OLang(4)"
                                              << "Lingua";
}

// A screen reader names a group of radio buttons by the control around them.
void TestOption::languageButtonsNamedAsGroup()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, name);
    QFETCH(QString, chosen);
    QFETCH(QString, nameAfterSave);
    writeFile(QStringLiteral("Tessel.ini"), stored);
    auto panel = makePanel();

    // Returns the name that the seven buttons' accessible parents share. A missing parent or a
    // differing name gives a text that no row expects. The first button has nothing to be compared
    // with, hence the test for i > 0.
    const auto groupName = [&panel] {
        QString common;
        for (int i = 0; i < 7; ++i) {
            auto* button = panel->findChild<QRadioButton*>(QStringLiteral("OLang(%1)").arg(i));
            QAccessibleInterface* group = QAccessible::queryAccessibleInterface(button)->parent();
            if (!group || (i > 0 && group->text(QAccessible::Name) != common))
                return QStringLiteral("<not one group>");
            common = group->text(QAccessible::Name);
        }
        return common;
    };
    QCOMPARE(groupName(), name);
    // Only the language buttons are in it, and it is a group, which screen readers name as
    // the focus enters it (a plain widget is a filler they pass over).
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(
                                      panel->findChild<QRadioButton*>(QStringLiteral("OLang(0)")))
                                      ->parent();
    // Equal names alone would not prove a group of its own; with exactly seven children, neither
    // the Save button nor a rate box can be in it.
    QCOMPARE(group->childCount(), 7);
    QCOMPARE(group->role(), QAccessible::Grouping);

    // Choosing and saving must rename the group that is already there; no new panel is made in
    // between.
    act(*panel, chosen);
    act(*panel, QStringLiteral("Save"));
    QCOMPARE(groupName(), nameAfterSave);
}

void TestOption::newpathWritesNothing()
{
    writeFile(QStringLiteral("Tessel.ini"), tessel("B"));
    writeFile(QStringLiteral("Money.ini"), storedRates);
    auto panel = makePanel();
    // Leaves a choice pending, so a Newpath that saved would write 'D' into Tessel.ini.
    act(*panel, QStringLiteral("OLang(3)"));

    panel->Newpath(QStringLiteral("/nowhere/at/all.ini"));

    QCOMPARE(readFile(QStringLiteral("Tessel.ini")), tessel("B"));
    QCOMPARE(readFile(QStringLiteral("Money.ini")), storedRates);
    // After a press of Save or Cancel the English caption would read "cancel". The capital letter
    // shows that Newpath does not run what those buttons run.
    QCOMPARE(panel->findChild<QPushButton*>(QStringLiteral("Command1(1)"))->text(),
             QStringLiteral("Cancel"));
}

void TestOption::failedSave_data()
{
    // The fault also serves as a file name: a value other than "disk full" and "folder" is looked
    // up in the program folder and made read-only. Tessel.ini in the last column is the result of
    // a second Save without a new choice.
    QTest::addColumn<QString>("fault"); // "disk full", or what is made read-only
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("fileNamed");
    QTest::addColumn<QByteArray>("savedLater"); // Tessel.ini once writing works again

    // Money.ini is written first; when it fails, Tessel.ini is not touched either.
    QTest::newRow("disk full, language chosen") << "disk full" << tessel("B") << "OLang(2)"
                                                << "Money.ini" << tessel("C");
    QTest::newRow("disk full, rates only")
        << "disk full" << QByteArray() << QString() << "Money.ini" << QByteArray();
    // A program folder the user may not write keeps the settings in the user's own folder;
    // when that cannot be written either, the message names the user's file.
    QTest::newRow("read-only folder and settings folder") << "folder" << tessel("B") << "OLang(2)"
                                                          << "Money.ini" << tessel("C");
    // Here the folder itself stays writable, so the save is expected to respect the file's own
    // permission and to name the file in the program folder.
    QTest::newRow("read-only Money.ini") << "Money.ini" << tessel("B") << "OLang(2)"
                                         << "Money.ini" << tessel("C");
}

void TestOption::failedSave()
{
    QFETCH(QString, fault);
    QFETCH(QByteArray, stored);
    QFETCH(QString, choice);
    QFETCH(QString, fileNamed);
    QFETCH(QByteArray, savedLater);
    const bool diskFull = fault == u"disk full";
    // The permission faults need an ordinary user; the size limit does not work through
    // permissions, so its rows run directly.
    if (!diskFull && PlumoTest::rerunUnprivileged())
        return;

    if (!stored.isEmpty())
        writeFile(QStringLiteral("Tessel.ini"), stored);
    writeFile(QStringLiteral("Money.ini"), storedRates);
    auto panel = makePanel();
    if (!choice.isEmpty())
        act(*panel, choice);
    // Taken after the choice and before the Save: 12 when German was clicked, 0 when nothing is
    // stored or chosen. A failed save must leave it as it is.
    const int code = State().CodeLangue;
    auto* box = panel->findChild<QLineEdit*>(QStringLiteral("Text1(0)"));
    box->selectAll();
    QTest::keyClicks(box, "1,25");
    const QString saveCaption =
        panel->findChild<QPushButton*>(QStringLiteral("Command1(0)"))->text();

    {
        // Declared outside the branch so that the limit lasts through the Save and ends at the
        // closing brace. The checks and the second Save run without it.
        std::unique_ptr<DiskFull> full;
        if (diskFull)
            full = std::make_unique<DiskFull>();
        else if (fault == u"folder")
            QVERIFY(m_dir->makeReadOnly() &&
                    QFile::setPermissions(m_dir->configHome(), QFile::ReadOwner | QFile::ExeOwner));
        else
            QVERIFY(QFile::setPermissions(path(fault), QFile::ReadOwner));
        act(*panel, QStringLiteral("Save"));
    }
    // Undone before the first check, because a failing check returns at once and the folder could
    // then not be removed. In the "folder" row it also makes the program folder writable again,
    // which is where the second Save is expected to write.
    QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(path(QStringLiteral("Money.ini")), QFile::ReadOwner | QFile::WriteOwner);

    QCOMPARE(m_dialogs.messages().size(), 1);
    // With the program folder closed the save goes to the user's folder, so the message has to
    // name the path there and not the program's Money.ini.
    const QString named = fault == u"folder" ? m_dir->userFilePath(fileNamed) : path(fileNamed);
    QVERIFY2(m_dialogs.messages()[0].contains(named), qPrintable(m_dialogs.messages()[0]));
    m_dialogs.clear();
    QCOMPARE(readFile(QStringLiteral("Tessel.ini")), stored);
    QCOMPARE(readFile(QStringLiteral("Money.ini")), storedRates);
    QStringList files{QStringLiteral("Money.ini")};
    if (!stored.isEmpty())
        files << QStringLiteral("Tessel.ini");
    // No temporary file is left behind (the writers' lock files may stay).
    QStringList left = QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    left.removeIf([](const QString& name) { return name.endsWith(u".lock"); });
    // Both lists are in the order of the names, Money.ini before Tessel.ini. Without a stored
    // language a failed save must not leave a Tessel.ini either.
    QCOMPARE(left, files);
    // The typed text and the pending choice wait for the next Save.
    QCOMPARE(box->text(), QStringLiteral("1,25"));
    QCOMPARE(State().CodeLangue, code);
    QCOMPARE(panel->findChild<QPushButton*>(QStringLiteral("Command1(0)"))->text(), saveCaption);

    // Nothing is typed or chosen again, so what is stored now can come only from what the page
    // kept through the failure.
    act(*panel, QStringLiteral("Save"));
    QVERIFY(m_dialogs.messages().isEmpty());
    QCOMPARE(Trelk::Profile::read(path(QStringLiteral("Money.ini")), QStringLiteral("Money"),
                                  QStringLiteral("DollarsUS")),
             QStringLiteral("1,25"));
    QCOMPARE(readFile(QStringLiteral("Tessel.ini")), savedLater);
}

void TestOption::rateIsOneLine_data()
{
    QTest::addColumn<QString>("how");    // paste, setText or inputMethod
    QTest::addColumn<QString>("before"); // the box's text, the cursor at '|'
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("after"); // the cursor at '|'

    QTest::newRow("paste, line break at the end") << "paste"
                                                  << "|" << QStringLiteral("0.93\n") << "0.93|";
    QTest::newRow("paste, CR LF inside") << "paste"
                                         << "|" << QStringLiteral("0,\r\n93\r\n") << "0,93|";
    // Without its line breaks "\n0\r" is just "0". It goes in at the cursor, so "1|5" becomes
    // "105" with the cursor behind the 0, written "10|5".
    QTest::newRow("paste into the middle") << "paste"
                                           << "1|5" << QStringLiteral("\n0\r") << "10|5";
    // Shows what must stay: the blank and the tab are kept, and dropping the NUL joins the 3 and
    // the 4.
    QTest::newRow("paste, NUL and blanks")
        << "paste"
        << "|" << QStringLiteral("1 2\t3") + QChar(0) + u'4' << "1 2\t34|";
    QTest::newRow("setText") << "setText"
                             << "|" << QStringLiteral("160\r\n") << "160|";
    QTest::newRow("input method") << "inputMethod"
                                  << "|" << QStringLiteral("1,08\n") << "1,08|";
    // A rate is a number: a pasted text is cut to the length of a long one.
    QTest::newRow("paste, a very long text")
        << "paste"
        << "|" << QString(120000, u'9') << QString(40, u'9') + u'|';
}

// A rate is one line, however it gets into the box: line breaks and NULs are dropped and
// nothing else changes.
void TestOption::rateIsOneLine()
{
    QFETCH(QString, how);
    QFETCH(QString, before);
    QFETCH(QString, input);
    QFETCH(QString, after);

    writeFile(QStringLiteral("Money.ini"), storedRates);
    auto panel = makePanel();
    auto* box = panel->findChild<QLineEdit*>(QStringLiteral("Text1(0)"));
    QVERIFY(box);
    box->setFocus();
    // The mark is not part of the text, and its index is the cursor's position once it is taken
    // out: "1|5" gives the text "15" and position 1. The result is read in the same way further
    // down.
    box->setText(QString(before).remove(u'|'));
    box->setCursorPosition(before.indexOf(u'|'));
    if (how == u"paste") {
        // Takes the user's way, clipboard and Ctrl+V, which needs the focus set above. Calling a
        // method of the box would pass by the handling of the key.
        QApplication::clipboard()->setText(input);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else if (how == u"setText") {
        // Replaces the whole text, so what the box held before plays no part in this case.
        box->setText(input);
    } else {
        // A committed text arrives from an input method as an event of its own and not as key
        // presses, so a filter that watches keys alone would miss its line break.
        QInputMethodEvent event;
        event.setCommitString(input);
        QApplication::sendEvent(box, &event);
    }
    QCOMPARE(box->text(), QString(after).remove(u'|'));
    QCOMPARE(box->cursorPosition(), after.indexOf(u'|'));

    act(*panel, QStringLiteral("Save"));
    // Reading the value back shows that the cleaned text is one entry; a line break left in it
    // would have split the line in the file.
    QCOMPARE(Trelk::Profile::read(path(QStringLiteral("Money.ini")), QStringLiteral("Money"),
                                  QStringLiteral("DollarsUS")),
             QString(after).remove(u'|'));
}

void TestOption::languageNotSavedAfterRates_data()
{
    QTest::addColumn<bool>("readOnly"); // otherwise Tessel.ini is a folder
    // Makes the write fail by permission. The other row needs no special user, since a folder in
    // the file's place blocks the write for everyone.
    QTest::newRow("read-only Tessel.ini") << true;
    QTest::newRow("Tessel.ini is a folder") << false;
}

// The message and the reason in it speak the stored language; the file's name stays.
void TestOption::messageInStoredLanguage()
{
    writeFile(QStringLiteral("Tessel.ini"), tessel("C"));
    // A folder with the file's name makes the save fail whoever runs the test, and gives a reason
    // whose wording can be expected exactly.
    QVERIFY(QDir().mkpath(path(QStringLiteral("Money.ini"))));
    auto panel = makePanel();
    act(*panel, QStringLiteral("Save"));
    QCOMPARE(m_dialogs.shown.size(), 1);
    QCOMPARE(m_dialogs.shown[0].title, QStringLiteral("Einstellungen nicht gespeichert"));
    const QString text = m_dialogs.shown[0].text;
    // The path is put into the German sentence as it is, and the reason may stand anywhere after
    // it, so the test does not depend on the text between the two.
    QVERIFY2(text.startsWith(QStringLiteral("Die Einstellungen konnten nicht in %1 gespeichert")
                                 .arg(path(QStringLiteral("Money.ini")))) &&
                 text.contains(QStringLiteral("keine gewöhnliche Datei")),
             qPrintable(text));
    m_dialogs.clear();
}

void TestOption::languageNotSavedAfterRates()
{
    QFETCH(bool, readOnly);
    if (readOnly && PlumoTest::rerunUnprivileged())
        return;
    const QString tesselPath = path(QStringLiteral("Tessel.ini"));
    // Either way the Money.ini written below is an ordinary file, so the rates can be saved and
    // the language alone fails.
    if (readOnly)
        writeFile(QStringLiteral("Tessel.ini"), tessel("B"));
    else
        QVERIFY(QDir().mkpath(tesselPath));
    writeFile(QStringLiteral("Money.ini"), storedRates);
    auto panel = makePanel();
    act(*panel, QStringLiteral("OLang(2)"));
    auto* box = panel->findChild<QLineEdit*>(QStringLiteral("Text1(0)"));
    box->selectAll();
    QTest::keyClicks(box, "1,25");
    // Protected after the panel has read 'B' and German has been clicked, so the Save is the first
    // to meet the closed file.
    if (readOnly)
        QVERIFY(QFile::setPermissions(tesselPath, QFile::ReadOwner));

    act(*panel, QStringLiteral("Save"));
    QFile::setPermissions(tesselPath, QFile::ReadOwner | QFile::WriteOwner);

    QCOMPARE(m_dialogs.messages().size(), 1);
    const QString message = m_dialogs.messages().first();
    m_dialogs.clear();
    // Money.ini is written first, so the rates are already stored when the language fails, and one
    // message has to say both. It is in English in both rows: 'B' is stored in one, and the other
    // has no readable language at all.
    QVERIFY2(message.startsWith(QStringLiteral("The currency rates were saved to %1, but the "
                                               "language was not saved to %2.")
                                    .arg(path(QStringLiteral("Money.ini")), tesselPath)),
             qPrintable(message));
    QCOMPARE(Trelk::Profile::read(path(QStringLiteral("Money.ini")), QStringLiteral("Money"),
                                  QStringLiteral("DollarsUS")),
             QStringLiteral("1,25"));
    if (readOnly)
        QCOMPARE(readFile(QStringLiteral("Tessel.ini")), tessel("B"));
    // The clicked language stays pending after the failure: code 12 for button 2, although no 'C'
    // was stored.
    QCOMPARE(State().CodeLangue, 12);
}

// A limit that lets the first few of fifteen single writes through: either the whole
// new Money.ini is written or nothing; once it can be, its bytes are those of the single
// writes in a row.
void TestOption::ratesAreOneReplacement()
{
    writeFile(QStringLiteral("Money.ini"), storedRates);
    auto panel = makePanel();
    // Collects what is typed, section by section and key by key in the file's order, to be written
    // again one by one into a second file at the end.
    QList<Trelk::Profile::Entry> entries;
    const char* columns[] = {"Text1", "Text2", "Text3"};
    const char* sections[] = {"Money", "DMoney", "YenMoney"};
    const char* keys[] = {"DollarsUS", "LivreEn", "Yen", "DollarsCa", "Euro"};
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 5; ++row) {
            const QString name = QStringLiteral("%1(%2)").arg(columns[column]).arg(row);
            auto* box = panel->findChild<QLineEdit*>(name);
            QVERIFY(box);
            box->selectAll();
            // The fifteen values differ, so two boxes exchanged in the save would be noticed:
            // column 1 and row 2 give "7,125".
            const QByteArray value = QByteArray::number(column * 5 + row) + ",125";
            QTest::keyClicks(box, value);
            entries.append({sections[column], keys[row], value});
        }
    }
    {
        // The eight extra bytes would let four single writes through: the first four values grow
        // the file by 2, 1, 2 and 2 bytes, 7 together, and the fifth, "1" to "4,125", brings it to
        // 11. A save entry by entry would thus leave a half-changed file, which the comparison
        // below would show.
        DiskFull full(storedRates.size() + 8);
        act(*panel, QStringLiteral("Save"));
    }
    QCOMPARE(m_dialogs.messages().size(), 1);
    m_dialogs.clear();
    QCOMPARE(readFile(QStringLiteral("Money.ini")), storedRates);

    act(*panel, QStringLiteral("Save"));
    QVERIFY(m_dialogs.messages().isEmpty());
    // Starts from the same stored bytes and gets the same entries one at a time, so equal files
    // show that the single replacement changes nothing in the format.
    const QString copy = path(QStringLiteral("copy.ini"));
    writeFile(QStringLiteral("copy.ini"), storedRates);
    for (const auto& entry : entries)
        QVERIFY(Trelk::Profile::writeBytes(copy, entry.section, entry.key, entry.value));
    QCOMPARE(readFile(QStringLiteral("Money.ini")), readFile(QStringLiteral("copy.ini")));
}

// Another program holds the writers' lock of Money.ini and does not let it go: "OK" waits a
// bounded time while the window keeps answering (its timers run), then says why nothing was
// saved; once the lock is free, "OK" saves.
void TestOption::busyLockKeepsWindowAnswering()
{
    writeFile(QStringLiteral("Tessel.ini"), tessel("B"));
    writeFile(QStringLiteral("Money.ini"), storedRates);
    auto panel = makePanel();
    act(*panel, QStringLiteral("OLang(2)"));
    auto* box = panel->findChild<QLineEdit*>(QStringLiteral("Text1(0)"));
    box->selectAll();
    QTest::keyClicks(box, "1,25");
    // The lock is held from before the Save until well after it has returned, so this Save cannot
    // succeed, however long it waits.
    PlumoTest::LockHolder holder(Trelk::LockPath(path(QStringLiteral("Money.ini"))));
    QVERIFY(holder.isHolding());

    // The counter can grow during the click only if the save runs the event loop while it waits,
    // since the timer's signal is delivered from there. The timer is stopped straight after the
    // click.
    int ticks = 0;
    QTimer timer;
    timer.setInterval(10);
    connect(&timer, &QTimer::timeout, this, [&] { ++ticks; });
    timer.start();
    // The lock is still held when this returns, which shows that the wait has an end; a save that
    // waited for the release would hang here.
    act(*panel, QStringLiteral("Save"));
    timer.stop();

    QVERIFY2(ticks > 0, "the event loop stood still while the save waited");
    QCOMPARE(m_dialogs.messages().size(), 1);
    const QString message = m_dialogs.messages().first();
    m_dialogs.clear();
    QVERIFY2(message.contains(path(QStringLiteral("Money.ini"))) &&
                 message.contains(QStringLiteral("another program is writing it")),
             qPrintable(message));
    // A refused save leaves both files alone, the language too although its own file was not
    // locked, and the choice stays pending as code 12.
    QCOMPARE(readFile(QStringLiteral("Money.ini")), storedRates);
    QCOMPARE(readFile(QStringLiteral("Tessel.ini")), tessel("B"));
    QCOMPARE(State().CodeLangue, 12);

    holder.release();
    // The same panel saves what it still holds; the rate and the language are not entered again.
    act(*panel, QStringLiteral("Save"));
    QVERIFY(m_dialogs.messages().isEmpty());
    QCOMPARE(Trelk::Profile::read(path(QStringLiteral("Money.ini")), QStringLiteral("Money"),
                                  QStringLiteral("DollarsUS")),
             QStringLiteral("1,25"));
    QCOMPARE(readFile(QStringLiteral("Tessel.ini")), tessel("C"));
}

namespace {

// What a screen reader does over AT-SPI: these arrive as calls, not as user input, so they
// also arrive while a save waits for a lock.
void pressThroughAccessibility(QWidget* button)
{
    // doAction calls the button directly, with no mouse or key event that a filter for user input
    // could hold back. A control without an action interface ends the helper with a recorded
    // failure.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    QVERIFY(accessible && accessible->actionInterface());
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

void typeThroughAccessibility(QWidget* box, const QString& text)
{
    // Replaces the whole value in one call, so unlike with typed keys there is no need to select
    // the old text first.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
    QVERIFY(accessible);
    accessible->setText(QAccessible::Value, text);
}

} // namespace

// While "OK" waits for another program's lock, a second "OK", a "Cancel" or an edit that
// arrives through the accessibility interface does not run a save of its own: the one save
// writes what the page held when "OK" was pressed, language included, and afterwards the
// page shows what the files hold.
void TestOption::oneSaveAtATime_data()
{
    QTest::addColumn<QString>("during"); // what arrives while the save waits
    QTest::newRow("a second OK with another rate") << "OK";
    QTest::newRow("Cancel after choosing Deutsch") << "Cancel";
}

void TestOption::oneSaveAtATime()
{
    QFETCH(QString, during);
    writeFile(QStringLiteral("Tessel.ini"), tessel("B"));
    writeFile(QStringLiteral("Money.ini"), storedRates);
    auto panel = makePanel();
    auto* box = panel->findChild<QLineEdit*>(QStringLiteral("Text1(0)"));
    auto* ok = panel->findChild<QPushButton*>(QStringLiteral("Command1(0)"));
    auto* cancel = panel->findChild<QPushButton*>(QStringLiteral("Command1(1)"));
    QVERIFY(box && ok && cancel);
    // German is chosen before the save here, so a Cancel that took effect during the wait would
    // drop it and Tessel.ini would keep 'B' instead of the expected 'C'.
    if (during == u"Cancel")
        act(*panel, QStringLiteral("OLang(2)"));
    typeThroughAccessibility(box, QStringLiteral("1,11"));
    PlumoTest::LockHolder holder(Trelk::LockPath(path(QStringLiteral("Money.ini"))));
    QVERIFY(holder.isHolding());

    // Proves that the callback ran before the save returned. Otherwise the row would pass without
    // anything having arrived during the wait.
    bool arrived = false;
    QTimer::singleShot(300, this, [&] {
        arrived = true;
        if (during == u"OK") {
            typeThroughAccessibility(box, QStringLiteral("2,22"));
            pressThroughAccessibility(ok);
        } else {
            pressThroughAccessibility(cancel);
        }
    });
    // The order of the times carries the test: the press comes at 300 ms while the lock is held,
    // and the release at 1000 ms has to fall within the save's limited wait, or the save would be
    // refused.
    QTimer::singleShot(1000, this, [&] { holder.release(); });
    act(*panel, QStringLiteral("Save"));

    QVERIFY(arrived);
    QVERIFY2(m_dialogs.messages().isEmpty(), qPrintable(m_dialogs.messages().join(u'\n')));
    const QString saved = Trelk::Profile::read(
        path(QStringLiteral("Money.ini")), QStringLiteral("Money"), QStringLiteral("DollarsUS"));
    // The file gets "1,11", the text at the press of OK, and the "2,22" that arrived later is
    // neither saved nor left in the box.
    QCOMPARE(saved, QStringLiteral("1,11"));
    QCOMPARE(box->text(), saved);
    QVERIFY(panel->isEnabled());
    QCOMPARE(readFile(QStringLiteral("Tessel.ini")), tessel(during == u"Cancel" ? "C" : "B"));
}

// A close of the window, as a window manager asks for it, while "OK" waits for a lock: the
// window stays until the save ends, then closes when the save succeeded, and stays open with
// the reason when it was refused.
void TestOption::closeWhileSaveWaits_data()
{
    QTest::addColumn<bool>("lockFreed"); // the other program lets the lock go within the wait
    QTest::newRow("saved: the window closes") << true;
    QTest::newRow("refused: the window stays with the reason") << false;
}

void TestOption::closeWhileSaveWaits()
{
    QFETCH(bool, lockFreed);
    writeFile(QStringLiteral("Tessel.ini"), tessel("B"));
    writeFile(QStringLiteral("Money.ini"), storedRates);
    // The panel is made a child of a window, as the question is whether the window around it
    // closes. The window owns the panel and deletes it at the end of the test.
    QWidget window;
    auto* panel = new Option(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* box = panel->findChild<QLineEdit*>(QStringLiteral("Text1(0)"));
    box->selectAll();
    QTest::keyClicks(box, "1,25");
    PlumoTest::LockHolder holder(Trelk::LockPath(path(QStringLiteral("Money.ini"))));
    QVERIFY(holder.isHolding());

    // Starts as true, so a callback that did not run during the save fails the check below instead
    // of passing it.
    bool closedDuringWait = true;
    QTimer::singleShot(300, this, [&] {
        window.windowHandle()->close(); // the platform's close event, as from the window manager
        closedDuringWait = !window.isVisible();
    });
    // Without the release the save waits until its time runs out and is refused, which is the
    // second row.
    if (lockFreed)
        QTimer::singleShot(800, this, [&] { holder.release(); });
    act(*panel, QStringLiteral("Save"));
    QVERIFY2(!closedDuringWait, "the window closed while the save waited");

    const QString saved = Trelk::Profile::read(
        path(QStringLiteral("Money.ini")), QStringLiteral("Money"), QStringLiteral("DollarsUS"));
    if (lockFreed) {
        QVERIFY(m_dialogs.messages().isEmpty());
        QCOMPARE(saved, QStringLiteral("1,25"));
        // The postponed close may be carried out from the event loop after the click has returned,
        // so the check is repeated for a while instead of made once.
        QTRY_VERIFY(!window.isVisible());
        return;
    }
    QCOMPARE(m_dialogs.messages().size(), 1);
    QVERIFY2(m_dialogs.messages().first().contains(QStringLiteral("another program is writing it")),
             qPrintable(m_dialogs.messages().first()));
    m_dialogs.clear();
    // Still the stored rate; the typed "1,25" did not reach the file.
    QCOMPARE(saved, QStringLiteral("1,1"));
    // Gives a close that was merely delayed time to arrive; checked at once, the window might
    // still be visible and close a moment later.
    QTest::qWait(100);
    QVERIFY(window.isVisible());
}

// While "OK" waits, a part of the window that is not shown (another page) takes no press
// through the accessibility interface, and a control shown beside the panel keeps its look.
// Afterwards every part is as it was: a control disabled before stays disabled, and the rate
// boxes take text as before.
void TestOption::waitLeavesWindowAsItWas()
{
    writeFile(QStringLiteral("Tessel.ini"), tessel("B"));
    writeFile(QStringLiteral("Money.ini"), storedRates);
    QWidget window;
    auto* panel = new Option(&window);
    auto* beside = new QPushButton(QStringLiteral("Beside"), &window);
    // Placed below the panel so that both are visible at the same time and neither covers the
    // other.
    beside->move(0, panel->sizeHint().height());
    auto* otherPage = new QWidget(&window);
    auto* key = new QPushButton(QStringLiteral("Key"), otherPage);
    auto* unavailable = new QPushButton(QStringLiteral("Unavailable"), otherPage);
    // Disabled before the save begins. A save that simply enabled everything at its end would be
    // caught by this button.
    unavailable->setEnabled(false);
    window.show();
    otherPage->hide();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    int keyPresses = 0;
    connect(key, &QPushButton::clicked, this, [&] { ++keyPresses; });
    PlumoTest::LockHolder holder(Trelk::LockPath(path(QStringLiteral("Money.ini"))));
    QVERIFY(holder.isHolding());

    // Read during the wait, because after it the button could have been enabled again and a
    // passing change of its look would go unnoticed.
    bool besideEnabled = false;
    QTimer::singleShot(300, this, [&] {
        besideEnabled = beside->isEnabled();
        pressThroughAccessibility(key);
    });
    QTimer::singleShot(800, this, [&] { holder.release(); });
    act(*panel, QStringLiteral("Save"));

    QVERIFY(m_dialogs.messages().isEmpty());
    QVERIFY(besideEnabled);
    // The press arrived while the save waited and must have had no effect; it must not be made up
    // for afterwards either.
    QCOMPARE(keyPresses, 0);
    QVERIFY(key->isEnabled());
    QVERIFY(!unavailable->isEnabled());
    QVERIFY(panel->isEnabled());
    auto* box = panel->findChild<QLineEdit*>(QStringLiteral("Text1(0)"));
    // Enters text with a line break, so "2,\n5" turning into "2,5" shows that the box takes text
    // again and still drops line breaks.
    typeThroughAccessibility(box, QStringLiteral("2,\n5"));
    QCOMPARE(box->text(), QStringLiteral("2,5"));
}

void TestOption::rateBoxesSayWhatTheyHold_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("meaning");
    // The € column's first row is the one the other way round: the converter divides by it.
    QTest::newRow("English, euros for a dollar") << tessel("B") << "Text1(0)"
                                                 << "Euros for one US dollar";
    // Apart from that first box, a box counts the row's currency for one unit of the column's: row
    // 1 in the € column is pounds for one euro, 0,85 in storedRates.
    QTest::newRow("English, pounds for a euro") << tessel("B") << "Text1(1)"
                                                << "Pounds sterling for one euro";
    QTest::newRow("English, yen for a dollar") << tessel("B") << "Text2(2)"
                                               << "Yen for one US dollar";
    QTest::newRow("English, dollars for a yen") << tessel("B") << "Text3(0)"
                                                << "US dollars for one yen";
    // The same pair of currencies as Text1(0), but in the $ column, where the usual direction
    // gives the same meaning in words.
    QTest::newRow("French, euros for a dollar in the $ column") << tessel("A") << "Text2(4)"
                                                                << "Euros pour un dollar américain";
    QTest::newRow("German, Canadian dollars for a euro") << tessel("C") << "Text1(3)"
                                                         << "Kanadische Dollar für einen Euro";
    QTest::newRow("Japanese, pounds for a yen") << tessel("G") << "Text3(1)"
                                                << "1円あたりの英ポンド";
    QTest::newRow("no language stored: English") << QByteArray() << "Text1(2)"
                                                 << "Yen for one euro";
}

// Each box's tooltip and description say what its number counts, in the shown language.
void TestOption::rateBoxesSayWhatTheyHold()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, box);
    QFETCH(QString, meaning);
    if (!stored.isEmpty())
        writeFile(QStringLiteral("Tessel.ini"), stored);
    writeFile(QStringLiteral("Money.ini"), storedRates);
    auto panel = makePanel();

    auto* edit = panel->findChild<QLineEdit*>(box);
    QVERIFY(edit);
    // The meaning has to be in the tooltip for the mouse, in the widget's description and in what
    // the accessibility interface passes on, with the same words in all three.
    QCOMPARE(edit->toolTip(), meaning);
    QCOMPARE(edit->accessibleDescription(), meaning);
    QCOMPARE(QAccessible::queryAccessibleInterface(edit)->text(QAccessible::Description), meaning);
    // The stored rates are positive numbers, so a freshly loaded box has no mark.
    QVERIFY(!Trelk::HasAttentionMark(edit));
}

void TestOption::rateBoxesFollowTheLanguage()
{
    writeFile(QStringLiteral("Tessel.ini"), tessel("B"));
    writeFile(QStringLiteral("Money.ini"), storedRates);
    auto panel = makePanel();
    auto* first = panel->findChild<QLineEdit*>(QStringLiteral("Text1(0)"));
    auto* last = panel->findChild<QLineEdit*>(QStringLiteral("Text3(4)"));
    // Puts a text without a number into one box beforehand, so the change of language has to
    // translate its warning along with its meaning, while the first box gets the meaning alone.
    last->setText(QStringLiteral("none"));
    QCOMPARE(first->toolTip(), QStringLiteral("Euros for one US dollar"));

    act(*panel, QStringLiteral("OLang(3)"));
    act(*panel, QStringLiteral("Save"));
    QCOMPARE(first->toolTip(), QStringLiteral("Euros por un dólar estadounidense"));
    QCOMPARE(first->accessibleDescription(), QStringLiteral("Euros por un dólar estadounidense"));
    // The description is put together from two sentences, the box's meaning and the reason for its
    // mark, and both must be in the new language.
    QCOMPARE(last->accessibleDescription(),
             QStringLiteral("Euros por un yen. No es un número positivo, así que el conversor "
                            "no puede usarlo."));
}

void TestOption::rateBoxNotANumberIsMarked_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("marked");
    // The fourteen cases run once with each separator set, 28 rows in all. The same result is
    // expected both times, so "1,0915" and "1.0915" are numbers whichever of the two is in use.
    for (const QChar separator : {u',', u'.'}) {
        const QString in =
            separator == u',' ? QStringLiteral(", with ','") : QStringLiteral(", with '.'");
        // Adds the separator to the row's name, which keeps the names of the two rounds apart in
        // the test's output.
        const auto row = [&](const char* name, const char* typed, bool marked) {
            QTest::newRow(qPrintable(QString::fromUtf8(name) + in))
                << separator << QString::fromUtf8(typed) << marked;
        };
        row("comma", "1,0915", false);
        row("point", "1.0915", false);
        row("blanks around", " 160 ", false);
        row("exponent", "1e3", false);
        // An empty box, or one with nothing but blanks, is not a mistake but a rate still to come,
        // so it has no mark.
        row("empty: not entered yet", "", false);
        row("only blanks: not entered yet", "   ", false);
        row("word", "abc", true);
        row("zero", "0", true);
        row("negative", "-1.5", true);
        // A grouping mark makes the text unusable: neither a blank between the digits nor a point
        // together with a comma may be read as a thousand and a half.
        row("grouped", "1 000,5", true);
        row("two marks", "1.000,5", true);
        // Texts that a number parser may well accept, or that run over: 1e999 is far beyond the
        // largest double, about 1.8e308. None of them is a finite rate, so they are marked.
        row("nan", "nan", true);
        row("infinite", "inf", true);
        row("overflow", "1e999", true);
    }
}

// A box that holds no usable rate is outlined and says why, without a dialog, and OK still
// stores what was typed.
void TestOption::rateBoxNotANumberIsMarked()
{
    QFETCH(QChar, separator);
    QFETCH(QString, typed);
    QFETCH(bool, marked);
    // Set before the panel is made, so that the panel works with it from its first load. It
    // outlives the test, which is why cleanup restores it.
    PlumoTest::useSeparator(separator);
    writeFile(QStringLiteral("Tessel.ini"), tessel("B"));
    writeFile(QStringLiteral("Money.ini"), storedRates);
    auto panel = makePanel();
    auto* box = panel->findChild<QLineEdit*>(QStringLiteral("Text1(1)"));
    box->setFocus();
    box->selectAll();
    // Empties the box with a key of its own, because the row with an empty text types nothing
    // afterwards and would otherwise keep the stored 0,85.
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, typed);

    const QString meaning = QStringLiteral("Pounds sterling for one euro");
    // The reason follows the meaning and does not replace it, so a marked box still says which
    // rate belongs in it.
    const QString description =
        marked ? meaning + QStringLiteral(". This is not a positive number, so the converter "
                                          "cannot use it.")
               : meaning;
    QCOMPARE(Trelk::HasAttentionMark(box), marked);
    QCOMPARE(box->accessibleDescription(), description);
    QCOMPARE(box->toolTip(), description);
    // Only the box typed into.
    QVERIFY(!Trelk::HasAttentionMark(panel->findChild<QLineEdit*>(QStringLiteral("Text1(0)"))));

    act(*panel, QStringLiteral("Save"));
    QCOMPARE(Trelk::Profile::read(path(QStringLiteral("Money.ini")), QStringLiteral("Money"),
                                  QStringLiteral("LivreEn")),
             typed.trimmed()); // the reader drops blanks around a value
    // The mark stays with the text it was for once the grid shows the file again.
    QCOMPARE(Trelk::HasAttentionMark(box), marked);
}

void TestOption::referenceRatesButton_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("captionAfterSave");
    // The captions hold their own line break, since a push button does not wrap its text by
    // itself.
    QTest::newRow("English, then French") << tessel("B") << "Reference\nrates..."
                                          << "OLang(0)"
                                          << "Taux de\nréférence...";
    QTest::newRow("Spanish, then Japanese") << tessel("D") << "Tipos de\nreferencia..."
                                            << "Image1"
                                            << "参照\nレート...";
    QTest::newRow("German") << tessel("C") << "Referenz-\nkurse..."
                            << "OLang(4)"
                            << "Tassi di\nriferimento...";
}

// Below Cancel inside the panel's frame, over nothing else, next after Cancel for Tab, and
// captioned in the shown language on two lines within its room.
void TestOption::referenceRatesButton()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, caption);
    QFETCH(QString, chosen);
    QFETCH(QString, captionAfterSave);
    writeFile(QStringLiteral("Tessel.ini"), stored);
    auto panel = makePanel();
    auto* button = panel->findChild<QPushButton*>(QStringLiteral("ReferenceRates"));
    QVERIFY(button);
    QCOMPARE(button->parentWidget(), panel.get());
    // The button covers x from 232 to 304 and y from 248 to 287, inside the frame checked on the
    // next line, which ends at 312 and 296.
    QCOMPARE(button->geometry(), QRect(232, 248, 73, 40));
    QVERIFY(QRect(QPoint(8, 8), QPoint(312, 296)).contains(button->geometry()));
    // Direct children alone, as their geometry is in the panel's coordinates like the button's;
    // the position of a deeper child is relative to its own parent and could not be compared.
    for (QWidget* other : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (other != button && other->isVisible())
            QVERIFY2(!other->geometry().intersects(button->geometry()),
                     qPrintable(other->objectName()));
    auto* cancel = panel->findChild<QPushButton*>(QStringLiteral("Command1(1)"));
    QCOMPARE(cancel->nextInFocusChain(), button);

    const auto fits = [button] {
        QStyleOptionButton option;
        option.initFrom(button);
        // Asks the style how wide a button must be for a content of 1000, and the surplus is what
        // frame and padding take. The content is that wide so that a least width set by the style
        // does not enter the result.
        const int margins =
            button->style()
                ->sizeFromContents(QStyle::CT_PushButton, &option, QSize(1000, 10), button)
                .width() -
            1000;
        const QStringList lines = button->text().split(u'\n');
        // Two lines exactly, each no wider than the 73 pixels less the margins, and both together
        // no higher than 34, the button's 40 less 6.
        return lines.size() == 2 &&
               std::all_of(lines.begin(), lines.end(),
                           [&](const QString& line) {
                               return QFontMetrics(button->font()).horizontalAdvance(line) <=
                                      button->width() - margins;
                           }) &&
               2 * QFontMetrics(button->font()).lineSpacing() <= button->height() - 6;
    };
    // Only the longest words are squeezed: in English, French, German and Japanese the
    // caption keeps the face as it is.
    const auto squeezed = [button] { return button->font().stretch() != QFont::AnyStretch; };
    QCOMPARE(button->text(), caption);
    QVERIFY(fits());
    // Of the first captions only the Spanish one may be narrowed; a squeeze applied to the others
    // as well would fail here.
    QCOMPARE(squeezed(), caption.startsWith(u"Tipos"));

    act(*panel, chosen);
    act(*panel, QStringLiteral("Save"));
    QCOMPARE(button->text(), captionAfterSave);
    QVERIFY(fits());
    // The face has to be chosen anew for the new caption: from Spanish to Japanese the squeeze
    // must go away again, and from German to Italian it must appear.
    QCOMPARE(squeezed(), captionAfterSave.startsWith(u"Tassi"));
}

// Makes the QApplication before the test object, which the panel, the clipboard and the palette
// used above depend on.
QTEST_MAIN(TestOption)
#include "TestOption.moc"
