/*
 * Drives the Converter panel much as a user would, through its two lists and its amount box, and
 * compares the text left in the box with the messages that the fake dialogs recorded. Tests share
 * one program folder, and in it Money.ini gives the rates and Tessel.ini the language. A test
 * normally sets the decimal separator and writes these files first, then builds the panel, since
 * building it already loads settings. Most entries are picked through choose(), which works on the
 * open list; other tests send raw keys, wheel turns, pastes or clicks to show which actions must
 * not convert. The state is reset before and after each run, so tests do not depend on their
 * order.
 */
#include "converter/Conversions.h"
#include "converter/Converter.h"
#include "settings/Fconv.h"
#include "settings/LibraryState.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/Files.h"
#include "tests/support/ModalWatchdog.h"
#include "tests/support/Paste.h"
#include "tests/support/Separator.h"
#include "tests/support/TemporaryProgramFolder.h"
#include "tests/support/TesselIni.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QWheelEvent>
#include <memory>

using Trelk::Converter;

namespace {

// The order matters: creation() compares the list with this one entry by entry, and mouseChoice()
// uses the position here as the row in Combo1. Tests also use it to pick the list: an entry found
// here is chosen in Combo1, any other in Combo2.
const QStringList currencyTexts{
    u"£ to €"_qs,      u"£ to ¥"_qs,      u"£ to $"_qs,       u"€ to £"_qs,       u"€ to $"_qs,
    u"€ to ¥"_qs,      u"€ to CAN.$"_qs,  u"$ to €"_qs,       u"$ to £"_qs,       u"$ to ¥"_qs,
    u"$ to CAN.$"_qs,  u"¥ to €"_qs,      u"¥ to $"_qs,       u"¥ to CAN.$"_qs,   u"¥ to £"_qs,
    u"CAN.$ to $"_qs,  u"CAN.$ to ¥"_qs,  u"CAN.$ to €"_qs,   u"F to €"_qs,       u"€ to F"_qs,
    u"Fbelge to €"_qs, u"€ to Fbelge"_qs, u"FLux to €"_qs,    u"€ to FLux"_qs,    u"DMark to €"_qs,
    u"€ to DMark"_qs,  u"€ to Lire"_qs,   u"€ to Pesetas"_qs, u"Pesetas to €"_qs, u"Lire to €"_qs};
// Also compared in order with Combo2.
const QStringList unitTexts{
    u"Km To Miles"_qs, u"Miles to Km"_qs, u"cm to inch"_qs, u"inch to cm"_qs, u"°F to °C"_qs,
    u"°F to °K"_qs,    u"°C to °F"_qs,    u"°C to °K"_qs,   u"°K to °C"_qs,   u"°K to °F"_qs};

// Distinct rates, so that a conversion reading the wrong key gives a wrong result.
const QString standardRates = u"[Money]\n"
                              "DollarsUS=0.8\nLivreEn=0.85\nYen=135\nDollarsCa=1.5\nEuro=1\n"
                              "[DMoney]\n"
                              "DollarsUS=1\nLivreEn=0.75\nYen=110\nDollarsCa=1.25\nEuro=0.8\n"
                              "[YenMoney]\n"
                              "DollarsUS=0.0075\nLivreEn=0.006\nYen=1\nDollarsCa=0.01\n"
                              "Euro=0.0074\n"_qs;

// Takes the text by value because replace() changes it in place, so the shared constant stays as
// it is. Every point is replaced, so the text may hold points only as decimal separators: with a
// comma, "DollarsUS=0.8" becomes "DollarsUS=0,8" and "Yen=135" stays.
QString withSeparator(QString text, QChar separator)
{
    return text.replace(u'.', separator);
}

} // namespace

// Qt Test runs the private slots as tests in the order declared here, calling init() and cleanup()
// around each data row and not just around each function. A slot ending in _data fills the table
// for the slot of the same name without that ending.
class TestConverter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void creation();
    void creationRunsLoadAndLanguage();
    void layout();

    void showsResult_data();
    void showsResult();
    void chaining();
    void sameEntryAgain();
    void keyDeliveredAgainChoosesOnce();
    void failureLeavesTheBox_data();
    void failureLeavesTheBox();
    void messageInStoredLanguage_data();
    void messageInStoredLanguage();
    void operationsDirectly();

    void arrowsOnClosedListOpenIt_data();
    void arrowsOnClosedListOpenIt();
    void mouseChoice();
    void typingConvertsNothing();
    void pastedAmount_data();
    void pastedAmount();
    void typedAmountNotRewritten();
    void typingIntoListConvertsNothing_data();
    void typingIntoListConvertsNothing();
    void wheelConvertsNothing();
    void tabOrder();
    void listsNamedApart_data();
    void listsNamedApart();
    void listNamesFollowLanguageChange();

private:
    // Kept apart from init() so that a test can first write its files and set its separator.
    std::unique_ptr<Converter> makePanel();
    // The helpers that use QVERIFY return void because the macro leaves its function with a plain
    // return. A failed check therefore ends the helper, and the test that called it goes on to its
    // next line.
    void writeMoneyIni(const QString& contents);
    void writeTesselIni(const QString& contents);
    void choose(QComboBox* list, const QString& text);
    // Finds the list by object name and gives null when there is none, or when its type differs.
    // The panel owns the result, so it must not be kept once m_panel is reset or replaced.
    QComboBox* list(const char* name) { return m_panel->findChild<QComboBox*>(name); }
    // The names of what labels `widget` for a screen reader, in order.
    static QStringList labels(QWidget* widget);
    QLineEdit* box() { return m_panel->findChild<QLineEdit*>("Textchiffre"); }

    // One folder serves the whole run; init() only removes the two settings files from it.
    PlumoTest::TemporaryProgramFolder m_folder;
    PlumoTest::FakeDialogs m_dialogs;
    PlumoTest::ModalWatchdog m_watchdog;
    // Declared last, so that it is destroyed before the dialogs, watchdog and folder declared
    // above it.
    std::unique_ptr<Converter> m_panel;
};

// A failure here makes Qt Test skip all the tests, as none could write its settings files.
void TestConverter::initTestCase()
{
    QVERIFY(m_folder.isValid());
}

void TestConverter::init()
{
    // The settings are reached through static calls such as Fconv::Instance() and State(), not
    // through the panel, so destroying the panel alone would not give the next test a fresh start.
    Trelk::ResetLibraryStateForTesting();
    QDir folder(m_folder.path());
    // The result is ignored because remove() also returns false when the file does not exist,
    // which is normal for tests that write none. Having no Money.ini is thus the starting point
    // that several tests rely on to get an error message.
    folder.remove(u"Money.ini"_qs);
    folder.remove(u"Tessel.ini"_qs);
    m_dialogs.clear();
    m_watchdog.reset();
    // A point is the default; tests that need a comma set it themselves before building the panel.
    PlumoTest::useSeparator(u'.');
}

// Qt Test calls this after a failed test too. The panel goes first, while the separator it was
// used with is still in force, and the check for modal windows comes last so that failing it
// cannot skip the other steps.
void TestConverter::cleanup()
{
    m_panel.reset();
    PlumoTest::restoreSeparator();
    PLUMO_VERIFY_NO_MODAL(m_watchdog);
}

std::unique_ptr<Converter> TestConverter::makePanel()
{
    return std::make_unique<Converter>();
}

void TestConverter::writeMoneyIni(const QString& contents)
{
    QVERIFY(PlumoTest::store(m_folder.filePath(u"Money.ini"_qs), contents.toUtf8()));
}

void TestConverter::writeTesselIni(const QString& contents)
{
    QVERIFY(PlumoTest::store(m_folder.filePath(u"Tessel.ini"_qs), contents.toUtf8()));
}

// Chooses an entry from the open list with the keyboard, as a user would.
void TestConverter::choose(QComboBox* combo, const QString& text)
{
    // An exact match is needed because some entries begin with the whole text of another: "€ to F"
    // is also the start of "€ to Fbelge". A missing entry gives -1, which the next line reports
    // with the text looked for.
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY2(index >= 0, qPrintable(text));
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    QTRY_VERIFY(view->isVisible());
    // Moves only the highlight in the open view; the list's own current index changes when Return
    // confirms it. Calling setCurrentIndex() on the list itself would skip the step under test.
    view->setCurrentIndex(combo->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
    // No waiting is needed here: keyClick() delivers the key before it returns, so the list must
    // already be closed.
    QVERIFY(!view->isVisible());
    QCOMPARE(combo->currentText(), text);
}

QStringList TestConverter::labels(QWidget* widget)
{
    QStringList names;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    // Gives a text that no expected list holds, so a widget without an interface shows up as a
    // readable mismatch and not as a crash.
    if (!accessible)
        return {u"<no interface>"_qs};
    for (const auto& [label, relation] : accessible->relations(QAccessible::Label))
        names << label->text(QAccessible::Name);
    return names;
}

void TestConverter::creation()
{
    m_panel = makePanel();
    QComboBox* currency = list("Combo1");
    QComboBox* units = list("Combo2");
    QVERIFY(currency && units && box());

    QStringList currencyItems, unitItems;
    for (int i = 0; i < currency->count(); ++i)
        currencyItems << currency->itemText(i);
    for (int i = 0; i < units->count(); ++i)
        unitItems << units->itemText(i);
    QCOMPARE(currencyItems, currencyTexts);
    QCOMPARE(unitItems, unitTexts);

    // The index is -1 while the text is "Select...": the prompt is only text in the editable
    // field, not an entry, so it cannot be chosen. NoInsert keeps confirmed typing from adding
    // entries.
    for (QComboBox* combo : {currency, units}) {
        QVERIFY(combo->isEditable());
        QCOMPARE(combo->insertPolicy(), QComboBox::NoInsert);
        QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(combo->currentText(), u"Select..."_qs);
    }
    QCOMPARE(box()->text(), u"1"_qs);
    // There is no Money.ini here, yet nothing is reported: a missing rate matters only once a
    // conversion needs it.
    QCOMPARE(m_dialogs.messages(), QStringList());
}

void TestConverter::creationRunsLoadAndLanguage()
{
    // Both files must exist before the panel is built, because the checks below look at what
    // building it has loaded.
    writeMoneyIni(standardRates);
    writeTesselIni(u"[Langue]\nValue=A\n"_qs);
    m_panel = makePanel();

    QVERIFY(Trelk::Fconv::IsLoaded());
    Trelk::Fconv& form = Trelk::Fconv::Instance();
    // Yen is 135 in [Money], 110 in [DMoney] and 1 in [YenMoney], so this value also tells which
    // section was read.
    QCOMPARE(form.Text1[2], u"135"_qs);
    QCOMPARE(form.Command1Caption[1], u"Annulé"_qs);
    QVERIFY(form.OLang(0));
    QCOMPARE(Trelk::State().LibelleAnnul, u"Annulé"_qs);
}

void TestConverter::layout()
{
    m_panel = makePanel();
    QCOMPARE(m_panel->size(), QSize(350, 107));
    auto* frame = m_panel->findChild<QGroupBox*>("Frame1");
    QVERIFY(frame);
    QCOMPARE(frame->title(), u"Converter -°C °F cm m² etc...------------€ $ £ etc..."_qs);
    QCOMPARE(frame->geometry(), QRect(24, 16, 313, 81));
    QCOMPARE(box()->parentWidget(), frame);
    // The positions are relative to the frame, which is the parent. The box ends at 8 + 297 = 305,
    // and so does the right-hand list at 160 + 145 = 305, so changing one width means adjusting
    // the other.
    QCOMPARE(box()->geometry(), QRect(8, 16, 297, 25));
    QCOMPARE(list("Combo1")->geometry(), QRect(8, 48, 145, 24));
    QCOMPARE(list("Combo2")->geometry(), QRect(160, 48, 145, 24));
    QCOMPARE(list("Combo1")->font().pointSizeF(), 9.75);
    // With no Tessel.ini the names are the English ones.
    QCOMPARE(box()->accessibleName(), u"Amount"_qs);
    QCOMPARE(list("Combo1")->accessibleName(), u"Currency"_qs);
    QCOMPARE(list("Combo2")->accessibleName(), u"Units"_qs);
}

void TestConverter::showsResult_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("expected");

    // Text results keep two decimals, so 1 × 135 gives "135,00". Number results drop trailing
    // zeros: 10 × 6.55957 = 65.5957 is rounded to 65.60 and shown as "65,6".
    QTest::newRow("text result keeps its decimals")
        << QChar(u',') << u"€ to ¥"_qs << u"1"_qs << u"135,00"_qs;
    QTest::newRow("number result") << QChar(u',') << u"€ to F"_qs << u"10"_qs << u"65,6"_qs;
    // The rate is LivreEn from [DMoney]: 100 × 0.75 = 75. Reading the same key from [Money] would
    // give 85.
    QTest::newRow("rate from Money.ini") << QChar(u'.') << u"$ to £"_qs << u"100"_qs << u"75"_qs;
    // Units are not rounded to two decimals: 10 / 1.609344 is shown with 15 significant digits.
    QTest::newRow("unit") << QChar(u'.') << u"Km To Miles"_qs << u"10"_qs << u"6.21371192237334"_qs;
}

void TestConverter::showsResult()
{
    QFETCH(QChar, separator);
    QFETCH(QString, entry);
    QFETCH(QString, amount);
    QFETCH(QString, expected);

    PlumoTest::useSeparator(separator);
    // The rates are written with the separator in force, so the file and the amount follow the
    // same convention.
    writeMoneyIni(withSeparator(standardRates, separator));
    m_panel = makePanel();
    box()->setText(amount);
    choose(currencyTexts.contains(entry) ? list("Combo1") : list("Combo2"), entry);
    QCOMPARE(box()->text(), expected);
    QCOMPARE(m_dialogs.messages(), QStringList());
}

// Each result is the amount for the next choice, so the box must be able to read back what it
// wrote, comma included. 1 becomes 6,56; 6,56 / 6.55957 is about 1.00007 and rounds to 1; then 1 ×
// 1.8 + 32 = 33,8.
void TestConverter::chaining()
{
    PlumoTest::useSeparator(u',');
    m_panel = makePanel();
    choose(list("Combo1"), u"€ to F"_qs);
    QCOMPARE(box()->text(), u"6,56"_qs);
    choose(list("Combo1"), u"F to €"_qs);
    QCOMPARE(box()->text(), u"1"_qs);
    choose(list("Combo2"), u"°C to °F"_qs);
    QCOMPARE(box()->text(), u"33,8"_qs);
    // Choosing in one list leaves the entry shown in the other alone.
    QCOMPARE(list("Combo1")->currentText(), u"F to €"_qs);
}

void TestConverter::sameEntryAgain()
{
    m_panel = makePanel();
    choose(list("Combo1"), u"€ to F"_qs);
    // The current index does not change this time, so the conversion has to follow the act of
    // choosing and not a change of index.
    choose(list("Combo1"), u"€ to F"_qs);
    QCOMPARE(box()->text(), u"43.03"_qs); // 6.56 × 6.55957
}

// While a screen reader listens for keys, Qt's accessibility bridge takes each key press
// away and posts a copy of it once the reader has seen it: the Return that chose an entry
// then reaches the list's view again after the list has closed.
void TestConverter::keyDeliveredAgainChoosesOnce()
{
    m_panel = makePanel();
    for (const char* name : {"Combo1", "Combo2"}) {
        QComboBox* combo = list(name);
        const QString entry = combo == list("Combo1") ? u"€ to F"_qs : u"°C to °F"_qs;
        const QString expected = combo == list("Combo1") ? u"6.56"_qs : u"33.8"_qs;
        // Starts each list from 1, so that a second conversion would show: 43.03 instead of 6.56
        // for the first list, and 33.8 × 1.8 + 32 = 92.84 instead of 33.8 for the second.
        box()->setText(u"1"_qs);
        choose(combo, entry);
        // Posted events belong to the event queue, which deletes them, so they must be created
        // with new. They arrive only in processEvents(), after choose() has seen the list close.
        QCoreApplication::postEvent(
            combo->view(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
        QCoreApplication::postEvent(
            combo->view(), new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier));
        QCoreApplication::processEvents();
        QCOMPARE(box()->text(), expected);
    }
}

void TestConverter::failureLeavesTheBox_data()
{
    QTest::addColumn<QString>("moneyIni"); // no file when empty
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("amount");
    // A fragment that the message must contain, so the rest of its wording may change.
    QTest::addColumn<QString>("saying");

    QTest::newRow("amount not a number")
        << QString() << u"€ to F"_qs << u"abc"_qs << u"not a number"_qs;
    // 1e400 is written as a valid number but is beyond the largest double, about 1.8e308, so it
    // gets a message of its own. This conversion needs no rate, so the missing Money.ini plays no
    // part.
    QTest::newRow("amount too large")
        << QString() << u"Km To Miles"_qs << u"1e400"_qs << u"too large"_qs;
    QTest::newRow("no Money.ini") << QString() << u"€ to ¥"_qs << u"1"_qs << u"Money.ini"_qs;
    // The file is present and the key is found, but a rate below zero is refused, and the message
    // names the key.
    QTest::newRow("negative rate")
        << u"[Money]\nLivreEn=-0.85\n"_qs << u"£ to €"_qs << u"100"_qs << u"LivreEn"_qs;
}

void TestConverter::failureLeavesTheBox()
{
    QFETCH(QString, moneyIni);
    QFETCH(QString, entry);
    QFETCH(QString, amount);
    QFETCH(QString, saying);

    if (!moneyIni.isEmpty())
        writeMoneyIni(moneyIni);
    m_panel = makePanel();
    box()->setText(amount);
    choose(currencyTexts.contains(entry) ? list("Combo1") : list("Combo2"), entry);

    // The user's amount stays in the box to be corrected, and one choice gives exactly one
    // message.
    QCOMPARE(box()->text(), amount);
    QCOMPARE(m_dialogs.messages().size(), 1);
    QVERIFY2(m_dialogs.messages().first().contains(saying),
             qPrintable(m_dialogs.messages().first()));
}

void TestConverter::messageInStoredLanguage_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("saying");
    QTest::newRow("French") << u"A"_qs << u"Convertisseur"_qs << u"est absent ou vide"_qs;
    QTest::newRow("English") << u"B"_qs << u"Converter"_qs << u"is missing or empty"_qs;
    QTest::newRow("German") << u"C"_qs << u"Umrechner"_qs << u"fehlt oder ist leer"_qs;
    QTest::newRow("Japanese") << u"G"_qs << u"換算"_qs << u"がないか空のため"_qs;
}

// The language is read from Tessel.ini when the message is shown; names, keys and numbers
// stay as they are.
void TestConverter::messageInStoredLanguage()
{
    QFETCH(QString, letter);
    QFETCH(QString, title);
    QFETCH(QString, saying);
    m_panel = makePanel();
    // Written after the panel is built on purpose: done the other way round, the test would also
    // pass if the panel kept the language it started with.
    QVERIFY(PlumoTest::WriteTesselIni(m_folder.path(), letter.toUtf8()));
    // With no Money.ini this choice must fail on the Yen rate, which is what brings up the
    // message.
    choose(list("Combo1"), u"€ to ¥"_qs);
    QCOMPARE(m_dialogs.shown.size(), 1);
    QCOMPARE(m_dialogs.shown[0].title, title);
    const QString text = m_dialogs.shown[0].text;
    QVERIFY2(text.contains(saying) && text.contains(u"Money.ini"_qs) && text.contains(u"Yen"_qs),
             qPrintable(text));
}

void TestConverter::operationsDirectly()
{
    writeMoneyIni(u"[Money]\nYen=135\n"_qs);
    m_panel = makePanel();
    const auto text = m_panel->Mco2(1, u"1"_qs);
    QVERIFY(text.ok());
    QCOMPARE(text.value, u"135.00"_qs);
    // 2.5 × 135 = 337.5, given as text with two decimals like the result above.
    QCOMPARE(m_panel->Mco2(1.0, 2.5).value, u"337.50"_qs); // a number as amount
    QCOMPARE(m_panel->Mco(1, 10).value, 65.6);
    // 100 × 1.8 + 32 = 212.
    QCOMPARE(m_panel->Mcn(2, 100).value, 212.0);

    const auto failed = m_panel->Mco2(2, u"x"_qs);
    QVERIFY(!failed.ok());
    QVERIFY(failed.error.text('B').contains(u"not a number"_qs));
    QVERIFY(m_dialogs.messages().isEmpty()); // operations report, the panel shows
}

void TestConverter::arrowsOnClosedListOpenIt_data()
{
    QTest::addColumn<QString>("listName");
    // Keys and modifiers travel as plain integers and are cast back where the key is sent.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");

    for (const char* name : {"Combo1", "Combo2"}) {
        const auto add = [name](const char* keyName, Qt::Key key, Qt::KeyboardModifiers mods) {
            QTest::addRow("%s %s", name, keyName)
                << QString::fromLatin1(name) << int(key) << int(mods.toInt());
        };
        add("Down", Qt::Key_Down, Qt::NoModifier);
        add("Up", Qt::Key_Up, Qt::NoModifier);
        add("PageDown", Qt::Key_PageDown, Qt::NoModifier);
        add("PageUp", Qt::Key_PageUp, Qt::NoModifier);
        add("Alt+Down", Qt::Key_Down, Qt::AltModifier);
    }
}

// No Money.ini: a conversion per key press would show a message per key press.
void TestConverter::arrowsOnClosedListOpenIt()
{
    QFETCH(QString, listName);
    QFETCH(int, key);
    QFETCH(int, modifiers);

    m_panel = makePanel();
    m_panel->show();
    // The window must be active and not merely visible, or the list would not get the keyboard
    // focus.
    QVERIFY(QTest::qWaitForWindowActive(m_panel.get()));
    box()->setText(u"10"_qs);
    QComboBox* combo = list(qPrintable(listName));
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QAbstractItemView* view = combo->view();
    QTRY_VERIFY(view->isVisible());
    // The key only opened the list. Nothing is chosen yet, so nothing may be converted.
    QCOMPARE(combo->currentIndex(), -1);

    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Down);
    QVERIFY(view->isVisible());
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(box()->text(), u"10"_qs);
    QCOMPARE(m_dialogs.messages(), QStringList());

    // Read before Return closes the list. The entry reached depends on the key that opened it, so
    // the test takes whatever is highlighted and works out the expected result from it.
    const QString highlighted = view->currentIndex().data().toString();
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(combo->currentText(), highlighted);
    const auto* entry = Trelk::FindCatalogueEntry(
        listName == u"Combo1"_qs ? Trelk::CurrencyCatalogue() : Trelk::UnitCatalogue(),
        highlighted);
    QVERIFY(entry);
    // Does the same conversion once without the panel. If the entry needs a rate it fails, as
    // there is no Money.ini, and the box must then keep "10" with one message shown; a second
    // conversion would change the text or add a message.
    const auto once =
        Trelk::Conversions::Convert(*entry, u"10"_qs, Trelk::Conversions::MoneyIniRates(), u'.');
    QCOMPARE(box()->text(), once.ok() ? once.value : u"10"_qs);
    QCOMPARE(m_dialogs.messages(), once.ok() ? QStringList() : QStringList{once.error.text('B')});
}

void TestConverter::mouseChoice()
{
    m_panel = makePanel();
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    QComboBox* currency = list("Combo1");
    currency->showPopup();
    QAbstractItemView* view = currency->view();
    QTRY_VERIFY(view->isVisible());
    const QModelIndex index = currency->model()->index(currencyTexts.indexOf(u"€ to F"_qs), 0);
    // "€ to F" is at row 19 and may lie outside the visible part of the list, where a click could
    // not reach it.
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    // visualRect() gives viewport coordinates, so both mouse events go to the viewport and not to
    // the view. The move comes first, as a real pointer has to reach the entry before it can click
    // it.
    QTest::mouseMove(view->viewport(), at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(currency->currentText(), u"€ to F"_qs);
    QCOMPARE(box()->text(), u"6.56"_qs);
}

void TestConverter::typingConvertsNothing()
{
    m_panel = makePanel();
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    QComboBox* currency = list("Combo1");
    currency->lineEdit()->selectAll();
    QTest::keyClicks(currency->lineEdit(), u"to nowhere"_qs);
    // Return on a text that matches no entry must neither add it, so the count stays 30, nor
    // convert.
    QTest::keyClick(currency->lineEdit(), Qt::Key_Return);
    QCOMPARE(currency->count(), 30);
    QCOMPARE(box()->text(), u"1"_qs);

    box()->selectAll();
    QTest::keyClicks(box(), u"25"_qs);
    QCOMPARE(box()->text(), u"25"_qs);
    QCOMPARE(list("Combo2")->currentText(), u"Select..."_qs);
    QCOMPARE(list("Combo2")->count(), 10);
    QVERIFY(m_dialogs.messages().isEmpty());
}

void TestConverter::pastedAmount_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("amount");

    // One case with its expected text under each separator; the loop below turns it into two test
    // rows.
    struct Row
    {
        const char* name;
        QString pasted;
        QString point;
        QString comma;
    };
    // With both signs present, the last one is the decimal separator whatever the setting. A lone
    // sign depends on it: "1.234" stays 1.234 with a point but becomes 1234 with a comma, where
    // the point is read as a group mark. "1,5" is a decimal either way, since one digit cannot
    // form a group of thousands.
    const Row rows[] = {
        {"comma groups", u"1,234.56"_qs, u"1234.56"_qs, u"1234,56"_qs},
        {"point groups", u"1.234,56"_qs, u"1234.56"_qs, u"1234,56"_qs},
        {"blank groups and euro", u"1 234,56 €"_qs, u"1234.56"_qs, u"1234,56"_qs},
        {"dollar", u"$1,234.56"_qs, u"1234.56"_qs, u"1234,56"_qs},
        {"negative", u"-1 234,50"_qs, u"-1234.50"_qs, u"-1234,50"_qs},
        {"minus sign", u"\u22125"_qs, u"-5"_qs, u"-5"_qs},
        {"one point", u"1.234"_qs, u"1.234"_qs, u"1234"_qs},
        {"one comma", u"1,5"_qs, u"1.5"_qs, u"1,5"_qs},
        // Only an amount is rewritten: the box takes no expressions.
        {"Indian groups", u"12,34,567"_qs, u"12,34,567"_qs, u"12,34,567"_qs},
        {"times", u"3×4"_qs, u"3×4"_qs, u"3×4"_qs},
    };
    for (const Row& row : rows) {
        QTest::addRow("%s, Ctrl+V [.]", row.name)
            << QChar(u'.') << u"Ctrl+V"_qs << row.pasted << row.point;
        QTest::addRow("%s, Ctrl+V [,]", row.name)
            << QChar(u',') << u"Ctrl+V"_qs << row.pasted << row.comma;
    }
    // Runs one amount through every way of pasting, so a way that bypasses the rewriting is
    // noticed. The comma setting makes "EUR 1.234,56" differ from its result in both the currency
    // and the group mark.
    for (const QString& way : PlumoTest::pasteWays)
        QTest::addRow("amount, %s", qPrintable(way))
            << QChar(u',') << way << u"EUR 1.234,56"_qs << u"1234,56"_qs;
}

void TestConverter::pastedAmount()
{
    QFETCH(QChar, separator);
    QFETCH(QString, way);
    QFETCH(QString, pasted);
    QFETCH(QString, amount);
    PlumoTest::useSeparator(separator);
    m_panel = makePanel();
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    box()->setFocus();
    box()->clear();
    QVERIFY(PlumoTest::pasteInto(box(), way, pasted));
    QCOMPARE(box()->text(), amount);
    // Rewritten amounts are also converted, to show that the new text is a number the panel can
    // read. For 1234.56 that is 1234.56 / 2.54, compared at the same 15 significant digits as
    // other unit results.
    if (pasted != amount && pasted != u"3×4"_qs) {
        choose(list("Combo2"), u"cm to inch"_qs);
        QCOMPARE(box()->text(), QLocale().toString(QLocale().toDouble(amount) / 2.54, 'g', 15));
    }
    QCOMPARE(m_dialogs.messages(), QStringList());
}

void TestConverter::typedAmountNotRewritten()
{
    m_panel = makePanel();
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    box()->setFocus();
    box()->clear();
    // Sends each character as the text of the event, so that "€" needs no key code. The same kind
    // of text is rewritten when pasted; typed in, it must stay as it is, or it would change under
    // the user's hands.
    for (const QChar c : u"1,234.56 €"_qs)
        QTest::sendKeyEvent(QTest::Click, box(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    QCOMPARE(box()->text(), u"1,234.56 €"_qs);
}

void TestConverter::typingIntoListConvertsNothing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("onOpenList");
    QTest::addColumn<int>("then"); // the key that ends the typing

    QTest::newRow("a letter, then Tab") << u"d"_qs << false << int(Qt::Key_Tab);
    // Even a text equal to an entry is not a choice, so leaving the field with Tab must keep the
    // index at -1.
    QTest::newRow("a whole entry, then Tab") << u"$ to CAN.$"_qs << false << int(Qt::Key_Tab);
    QTest::newRow("a whole entry in other case, then Tab")
        << u"$ TO can.$"_qs << false << int(Qt::Key_Tab);
    QTest::newRow("a whole entry, then Return") << u"$ to CAN.$"_qs << false << int(Qt::Key_Return);
    QTest::newRow("a letter on the open list") << u"d"_qs << true << int(Qt::Key_Escape);
}

void TestConverter::typingIntoListConvertsNothing()
{
    QFETCH(QString, typed);
    QFETCH(bool, onOpenList);
    QFETCH(int, then);

    m_panel = makePanel();
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowActive(m_panel.get()));
    box()->setText(u"100"_qs);
    QComboBox* currency = list("Combo1");
    currency->setFocus();
    QTRY_VERIFY(currency->hasFocus());
    // The widget that receives the keys: the closed list itself, or its view once the list is
    // open.
    QWidget* target = currency;
    if (onOpenList) {
        currency->showPopup();
        target = currency->view();
        QTRY_VERIFY(target->isVisible());
    } else {
        // Removes "Select..." so that the field holds just what is typed, which the comparison
        // below relies on.
        currency->lineEdit()->clear();
    }
    QTest::keyClicks(target, typed);
    if (!onOpenList)
        QCOMPARE(currency->currentText(), typed); // nothing completed
    QTest::keyClick(target, Qt::Key(then));
    // Loss of focus is the moment when an editable list could take over a matching entry, so the
    // checks below wait for it.
    if (then == Qt::Key_Tab)
        QTRY_VERIFY(!currency->hasFocus());

    QCOMPARE(currency->currentIndex(), -1);
    QCOMPARE(box()->text(), u"100"_qs);
    QCOMPARE(m_dialogs.messages(), QStringList());
}

void TestConverter::wheelConvertsNothing()
{
    m_panel = makePanel();
    QComboBox* units = list("Combo2");
    const QPoint at = units->rect().center();
    // A delta of -120 is one notch downwards, which by default would move a list on from -1 to its
    // first entry and could start a conversion.
    QWheelEvent wheel(at, units->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(units, &wheel);
    QCOMPARE(units->currentIndex(), -1);
    QCOMPARE(box()->text(), u"1"_qs);
}

void TestConverter::tabOrder()
{
    m_panel = makePanel();
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowActive(m_panel.get()));
    // An editable list may hold the focus itself or through its line edit, which is its direct
    // child, so either counts.
    const auto focused = [](QWidget* w) {
        QWidget* f = QApplication::focusWidget();
        return f && (f == w || f->parentWidget() == w);
    };
    list("Combo1")->setFocus();
    QTRY_VERIFY(focused(list("Combo1")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(focused(list("Combo2")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(focused(box()));
}

void TestConverter::listsNamedApart_data()
{
    QTest::addColumn<QByteArray>("letter");
    // Covers both ways of building the panel. The widgets are looked up only after show(), so the
    // same checks serve both.
    QTest::addColumn<bool>("builtWhenShown");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("units");
    QTest::addColumn<QString>("amount");
    QTest::newRow("English") << QByteArray("B") << false << u"Currency list"_qs << u"Unit list"_qs
                             << u"Amount"_qs;
    QTest::newRow("French, built when shown") << QByteArray("A") << true << u"Liste des devises"_qs
                                              << u"Liste des unités"_qs << u"Montant"_qs;
    QTest::newRow("Japanese") << QByteArray("G") << false << u"通貨の一覧"_qs << u"単位の一覧"_qs
                              << u"金額"_qs;
    QTest::newRow("German, built when shown")
        << QByteArray("C") << true << u"Währungsliste"_qs << u"Einheitenliste"_qs << u"Betrag"_qs;
}

// On Linux Qt names a list by its shown text ("Select..." for both) and leaves its name to
// the labels related to it.
void TestConverter::listsNamedApart()
{
    QFETCH(QByteArray, letter);
    QFETCH(bool, builtWhenShown);
    QFETCH(QString, currency);
    QFETCH(QString, units);
    QFETCH(QString, amount);
    QVERIFY(PlumoTest::WriteTesselIni(m_folder.path(), letter));
    m_panel = std::make_unique<Converter>(nullptr, builtWhenShown ? Converter::Build::WhenShown
                                                                  : Converter::Build::Now);
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));

    const QString caption = u"Converter -°C °F cm m² etc...------------€ $ £ etc..."_qs;
    // Two labels are expected in this order: the list's own name, which tells it from the other,
    // and then the title of the frame around both. The title is the same in every language.
    QCOMPARE(labels(list("Combo1")), (QStringList{currency, caption}));
    QCOMPARE(labels(list("Combo2")), (QStringList{units, caption}));
    QCOMPARE(QAccessible::queryAccessibleInterface(box())->text(QAccessible::Name), amount);
    // The list still tells what it shows.
    QCOMPARE(QAccessible::queryAccessibleInterface(list("Combo1"))->text(QAccessible::Value),
             u"Select..."_qs);

    // Nothing new is seen in the frame.
    QWidgetList seen;
    // Looks at direct children only, which leaves out the line edits inside the lists, and skips
    // hidden ones. Whatever gives the lists their names must not appear beside the box and the two
    // lists.
    for (QWidget* child : m_panel->findChild<QGroupBox*>("Frame1")->findChildren<QWidget*>(
             Qt::FindDirectChildrenOnly))
        if (child->isVisible())
            seen << child;
    QCOMPARE(seen, (QWidgetList{box(), list("Combo1"), list("Combo2")}));
}

void TestConverter::listNamesFollowLanguageChange()
{
    QVERIFY(PlumoTest::WriteTesselIni(m_folder.path(), "B"));
    m_panel = makePanel();
    m_panel->show();
    // value(0) gives an empty string when there is no label at all, so the comparison fails
    // instead of reading past the end.
    QCOMPARE(labels(list("Combo1")).value(0), u"Currency list"_qs);

    // Stored on the settings page while another page was shown.
    m_panel->hide();
    // Nothing tells the hidden panel about the new file; showing it again has to be enough to pick
    // up the language.
    QVERIFY(PlumoTest::WriteTesselIni(m_folder.path(), "C"));
    m_panel->show();
    QCOMPARE(labels(list("Combo1")).value(0), u"Währungsliste"_qs);
    QCOMPARE(labels(list("Combo2")).value(0), u"Einheitenliste"_qs);
    QCOMPARE(box()->accessibleName(), u"Betrag"_qs);

    // Or told while this page is shown.
    QVERIFY(PlumoTest::WriteTesselIni(m_folder.path(), "E"));
    // sendEvent() delivers the event before it returns and does not take ownership, so a local
    // object will do. The panel stays visible here, which makes this event its only cue to read
    // the file again.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(m_panel.get(), &change);
    QCOMPARE(labels(list("Combo1")).value(0), u"Elenco delle valute"_qs);
    QCOMPARE(labels(list("Combo2")).value(0), u"Elenco delle unità"_qs);
    QCOMPARE(box()->accessibleName(), u"Importo"_qs);
}

// Provides main() with a QApplication, which widgets need. The class is declared in a .cpp file,
// so the moc output has to be included after it.
QTEST_MAIN(TestConverter)
#include "TestConverter.moc"
