#include "converter/Converter.h"
#include "settings/Fconv.h"
#include "settings/LibraryState.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/ModalWatchdog.h"
#include "tests/support/Separator.h"
#include "tests/support/TemporaryProgramFolder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <memory>

using Trelk::Converter;

namespace {

const QStringList currencyTexts{
    u"£ to €"_qs,      u"£ to ¥"_qs,      u"£ to $"_qs,       u"€ to £"_qs,       u"€ to $"_qs,
    u"€ to ¥"_qs,      u"€ to CAN.$"_qs,  u"$ to €"_qs,       u"$ to £"_qs,       u"$ to ¥"_qs,
    u"$ to CAN.$"_qs,  u"¥ to €"_qs,      u"¥ to $"_qs,       u"¥ to CAN.$"_qs,   u"¥ to £"_qs,
    u"CAN.$ to $"_qs,  u"CAN.$ to ¥"_qs,  u"CAN.$ to €"_qs,   u"F to €"_qs,       u"€ to F"_qs,
    u"Fbelge to €"_qs, u"€ to Fbelge"_qs, u"FLux to €"_qs,    u"€ to FLux"_qs,    u"DMark to €"_qs,
    u"€ to DMark"_qs,  u"€ to Lire"_qs,   u"€ to Pesetas"_qs, u"Pesetas to €"_qs, u"Lire to €"_qs};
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

QString withSeparator(QString text, QChar separator)
{
    return text.replace(u'.', separator);
}

} // namespace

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

    void conversions_data();
    void conversions();
    void chaining();
    void sameEntryAgain();
    void rateChangedOnDisk();
    void lowerCaseNamesInFile();

    void failures_data();
    void failures();

    void operationsDirectly();
    void selectorsWithoutFormula();

    void keyboardOnClosedList();
    void mouseChoice();
    void typingConvertsNothing();
    void wheelConvertsNothing();
    void tabOrder();

private:
    std::unique_ptr<Converter> makePanel();
    void writeMoneyIni(const QString& contents);
    void writeTesselIni(const QString& contents);
    void choose(QComboBox* list, const QString& text);
    QComboBox* list(const char* name) { return m_panel->findChild<QComboBox*>(name); }
    QLineEdit* box() { return m_panel->findChild<QLineEdit*>("Textchiffre"); }

    PlumoTest::TemporaryProgramFolder m_folder;
    PlumoTest::FakeDialogs m_dialogs;
    PlumoTest::ModalWatchdog m_watchdog;
    std::unique_ptr<Converter> m_panel;
};

void TestConverter::initTestCase()
{
    QVERIFY(m_folder.isValid());
}

void TestConverter::init()
{
    Trelk::ResetLibraryStateForTesting();
    QDir folder(m_folder.path());
    folder.remove(u"Money.ini"_qs);
    folder.remove(u"Tessel.ini"_qs);
    m_dialogs.clear();
    m_watchdog.reset();
    PlumoTest::useSeparator(u'.');
}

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
    QFile file(m_folder.filePath(u"Money.ini"_qs));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents.toUtf8());
}

void TestConverter::writeTesselIni(const QString& contents)
{
    QFile file(m_folder.filePath(u"Tessel.ini"_qs));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents.toUtf8());
}

// Chooses an entry from the open list with the keyboard, as a user would.
void TestConverter::choose(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY2(index >= 0, qPrintable(text));
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    QTRY_VERIFY(view->isVisible());
    view->setCurrentIndex(combo->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
    QVERIFY(!view->isVisible());
    QCOMPARE(combo->currentText(), text);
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

    for (QComboBox* combo : {currency, units}) {
        QVERIFY(combo->isEditable());
        QCOMPARE(combo->insertPolicy(), QComboBox::NoInsert);
        QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(combo->currentText(), u"Select..."_qs);
    }
    QCOMPARE(box()->text(), u"1"_qs);
    QCOMPARE(m_dialogs.messages(), QStringList());
}

void TestConverter::creationRunsLoadAndLanguage()
{
    writeMoneyIni(standardRates);
    writeTesselIni(u"[Langue]\nValue=A\n"_qs);
    m_panel = makePanel();

    QVERIFY(Trelk::Fconv::IsLoaded());
    Trelk::Fconv& form = Trelk::Fconv::Instance();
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
    QCOMPARE(box()->geometry(), QRect(8, 16, 297, 25));
    QCOMPARE(list("Combo1")->geometry(), QRect(8, 48, 145, 24));
    QCOMPARE(list("Combo2")->geometry(), QRect(160, 48, 145, 24));
    QCOMPARE(list("Combo1")->font().pointSizeF(), 9.75);
    QCOMPARE(box()->accessibleName(), u"Amount"_qs);
    QCOMPARE(list("Combo1")->accessibleName(), u"Currency"_qs);
    QCOMPARE(list("Combo2")->accessibleName(), u"Units"_qs);
}

void TestConverter::conversions_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("amount");   // written with '.', typed with the separator
    QTest::addColumn<QString>("expected"); // likewise

    struct Row
    {
        const char16_t* entry;
        const char16_t* amount;
        const char16_t* expected;
    };
    // Rates as in standardRates. Mco2 entries keep their two decimals.
    const Row rows[] = {
        {u"£ to €", u"100", u"117.65"},
        {u"£ to ¥", u"100", u"16666.67"},
        {u"£ to $", u"100", u"133.33"},
        {u"€ to £", u"100", u"85.00"},
        {u"€ to $", u"100", u"125.00"},
        {u"€ to ¥", u"1", u"135.00"},
        {u"€ to ¥", u"0.001", u"0.14"},
        {u"€ to ¥", u"-1", u"-135.00"},
        {u"€ to CAN.$", u"100", u"150"},
        {u"$ to €", u"100", u"80.00"},
        {u"$ to £", u"100", u"75"},
        {u"$ to ¥", u"100", u"11000"},
        {u"$ to CAN.$", u"100", u"125"},
        {u"¥ to €", u"100", u"0.74"},
        {u"¥ to €", u"-0.1", u"0.00"},
        {u"¥ to $", u"100", u"0.75"},
        {u"¥ to CAN.$", u"100", u"1"},
        {u"¥ to £", u"100", u"0.6"},
        {u"CAN.$ to $", u"100", u"80"},
        {u"CAN.$ to ¥", u"100", u"10000"},
        {u"CAN.$ to €", u"100", u"66.67"},
        {u"F to €", u"100", u"15.24"},
        {u"F to €", u"-0.01", u"0"},
        {u"€ to F", u"1", u"6.56"},
        {u"€ to F", u"10", u"65.6"},
        {u"€ to F", u"-1", u"-6.56"},
        {u"Fbelge to €", u"100", u"2.48"},
        {u"€ to Fbelge", u"1", u"40.34"},
        {u"FLux to €", u"100", u"2.48"},
        {u"€ to FLux", u"1", u"40.34"},
        {u"DMark to €", u"100", u"51.13"},
        {u"€ to DMark", u"10", u"19.56"},
        {u"€ to Lire", u"1", u"1936.27"},
        {u"€ to Pesetas", u"1", u"166.39"},
        {u"Pesetas to €", u"1000", u"6.01"},
        {u"Lire to €", u"10000", u"5.16"},
        {u"Km To Miles", u"10", u"6.21371192237334"},
        {u"Km To Miles", u"-0", u"0"},
        {u"Miles to Km", u"1", u"1.609344"},
        {u"cm to inch", u"10", u"3.93700787401575"},
        {u"inch to cm", u"1", u"2.54"},
        {u"inch to cm", u"10", u"25.4"},
        {u"°F to °C", u"212", u"100"},
        {u"°F to °C", u"98.6", u"37"},
        {u"°F to °C", u"-40", u"-40"},
        {u"°F to °K", u"32", u"273.15"},
        {u"°C to °F", u"-40", u"-40"},
        {u"°C to °F", u"100", u"212"},
        {u"°C to °K", u"0", u"273.15"},
        {u"°K to °C", u"0", u"-273.15"},
        {u"°K to °C", u"273.15", u"0"},
        {u"°K to °F", u"273.15", u"32"},
        {u"°K to °F", u"373.15", u"212"},
    };
    for (const QChar separator : {QChar(u'.'), QChar(u',')}) {
        for (const Row& row : rows) {
            const QString entry = QString::fromUtf16(row.entry);
            const QString amount = QString::fromUtf16(row.amount);
            QTest::addRow("%s with %s [%c]", qPrintable(entry), qPrintable(amount),
                          separator.toLatin1())
                << separator << entry << withSeparator(amount, separator)
                << withSeparator(QString::fromUtf16(row.expected), separator);
        }
    }
}

void TestConverter::conversions()
{
    QFETCH(QChar, separator);
    QFETCH(QString, entry);
    QFETCH(QString, amount);
    QFETCH(QString, expected);

    PlumoTest::useSeparator(separator);
    writeMoneyIni(withSeparator(standardRates, separator));
    m_panel = makePanel();
    box()->setText(amount);
    choose(currencyTexts.contains(entry) ? list("Combo1") : list("Combo2"), entry);
    QCOMPARE(box()->text(), expected);
    QCOMPARE(m_dialogs.messages(), QStringList());
}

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
    QCOMPARE(list("Combo1")->currentText(), u"F to €"_qs);
}

void TestConverter::sameEntryAgain()
{
    m_panel = makePanel();
    choose(list("Combo1"), u"€ to F"_qs);
    choose(list("Combo1"), u"€ to F"_qs);
    QCOMPARE(box()->text(), u"43.03"_qs); // 6.56 × 6.55957
}

void TestConverter::rateChangedOnDisk()
{
    writeMoneyIni(u"[Money]\nYen=135\n"_qs);
    m_panel = makePanel();
    choose(list("Combo1"), u"€ to ¥"_qs);
    QCOMPARE(box()->text(), u"135.00"_qs);

    writeMoneyIni(u"[Money]\nYen=140.5\n"_qs);
    box()->setText(u"1"_qs);
    choose(list("Combo1"), u"€ to ¥"_qs);
    QCOMPARE(box()->text(), u"140.50"_qs);
}

void TestConverter::lowerCaseNamesInFile()
{
    writeMoneyIni(u"[money]\nyen=135\ndollarsus=0.8\n"
                  "[dmoney]\nlivreen=0.75\n"
                  "[yenmoney]\ndollarsus=0.0075\n"_qs);
    m_panel = makePanel();
    const struct
    {
        QString entry, amount, expected;
    } steps[] = {{u"€ to ¥"_qs, u"1"_qs, u"135.00"_qs},
                 {u"€ to $"_qs, u"100"_qs, u"125.00"_qs},
                 {u"$ to £"_qs, u"100"_qs, u"75"_qs},
                 {u"¥ to $"_qs, u"100"_qs, u"0.75"_qs}};
    for (const auto& step : steps) {
        box()->setText(step.amount);
        choose(list("Combo1"), step.entry);
        QCOMPARE(box()->text(), step.expected);
    }
    QCOMPARE(m_dialogs.messages(), QStringList());
}

void TestConverter::failures_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("moneyIni"); // no file when empty
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QStringList>("saying"); // each in the message

    const QString yen = u"[Money]\nYen=135\n"_qs;
    const QStringList rateMissing{u"Money.ini"_qs, u"\"Option\""_qs, u"missing or empty"_qs};

    QTest::newRow("amount not a number, fixed rate")
        << QChar(u'.') << QString() << u"€ to F"_qs << u"abc"_qs
        << QStringList{u"\"abc\""_qs, u"not a number"_qs};
    QTest::newRow("amount not a number, text result")
        << QChar(u'.') << yen << u"€ to ¥"_qs << u"12abc"_qs
        << QStringList{u"\"12abc\""_qs, u"not a number"_qs};
    QTest::newRow("amount not a number, unit")
        << QChar(u'.') << QString() << u"Km To Miles"_qs << u"ten"_qs
        << QStringList{u"\"ten\""_qs, u"not a number"_qs};
    QTest::newRow("amount with the other separator")
        << QChar(u',') << QString() << u"€ to F"_qs << u"1.5"_qs
        << QStringList{u"\"1.5\""_qs, u"not a number"_qs, u"\",\" as the decimal separator"_qs};
    QTest::newRow("amount with the other separator, text result")
        << QChar(u'.') << yen << u"€ to ¥"_qs << u"1,5"_qs
        << QStringList{u"\"1,5\""_qs, u"\".\" as the decimal separator"_qs};
    QTest::newRow("no amount") << QChar(u'.') << QString() << u"°C to °F"_qs << u""_qs
                               << QStringList{u"no amount"_qs};
    QTest::newRow("no Money.ini") << QChar(u'.') << QString() << u"€ to ¥"_qs << u"1"_qs
                                  << (QStringList{u"Yen"_qs, u"[Money]"_qs} + rateMissing);
    QTest::newRow("section missing")
        << QChar(u'.') << yen << u"¥ to $"_qs << u"1"_qs
        << (QStringList{u"DollarsUs"_qs, u"[YenMoney]"_qs, u"row \"US Dollars\", column \"¥\""_qs} +
            rateMissing);
    QTest::newRow("key missing") << QChar(u'.') << yen << u"€ to £"_qs << u"1"_qs
                                 << (QStringList{u"LivreEn"_qs, u"[Money]"_qs} + rateMissing);
    QTest::newRow("rate empty")
        << QChar(u'.') << u"[DMoney]\nDollarsCa=\n"_qs << u"$ to CAN.$"_qs << u"1"_qs
        << (QStringList{u"DollarsCa"_qs, u"[DMoney]"_qs, u"column \"$\""_qs} + rateMissing);
    QTest::newRow("rate not a number")
        << QChar(u'.') << u"[Money]\nYen=abc\n"_qs << u"¥ to €"_qs << u"1"_qs
        << QStringList{u"Yen"_qs, u"[Money]"_qs, u"Money.ini"_qs, u"not a number: \"abc\""_qs,
                       u"\"Option\""_qs};
    QTest::newRow("rate with the other separator")
        << QChar(u',') << u"[Money]\nDollarsCa=1.5\n"_qs << u"€ to CAN.$"_qs << u"1"_qs
        << QStringList{u"DollarsCa"_qs, u"not a number: \"1.5\""_qs,
                       u"\",\" as the decimal separator"_qs};
    QTest::newRow("divisor rate 0")
        << QChar(u'.') << u"[Money]\nLivreEn=0\n"_qs << u"£ to €"_qs << u"1"_qs
        << QStringList{u"LivreEn"_qs, u"[Money]"_qs, u"is 0"_qs, u"divides"_qs, u"\"Option\""_qs};
    QTest::newRow("divisor rate 0, double result")
        << QChar(u',') << u"[DMoney]\nDollarsCa=0,00\n"_qs << u"CAN.$ to $"_qs << u"1"_qs
        << QStringList{u"DollarsCa"_qs, u"[DMoney]"_qs, u"is 0"_qs};
    QTest::newRow("result too large, text result")
        << QChar(u'.') << yen << u"€ to ¥"_qs << u"1E+308"_qs << QStringList{u"too large"_qs};
    QTest::newRow("result too large, fixed rate") << QChar(u'.') << QString() << u"€ to Lire"_qs
                                                  << u"1E+306"_qs << QStringList{u"too large"_qs};
    QTest::newRow("result too large, unit") << QChar(u'.') << QString() << u"inch to cm"_qs
                                            << u"1E+308"_qs << QStringList{u"too large"_qs};
}

void TestConverter::failures()
{
    QFETCH(QChar, separator);
    QFETCH(QString, moneyIni);
    QFETCH(QString, entry);
    QFETCH(QString, amount);
    QFETCH(QStringList, saying);

    PlumoTest::useSeparator(separator);
    if (!moneyIni.isEmpty())
        writeMoneyIni(moneyIni);
    m_panel = makePanel();
    box()->setText(amount);
    choose(currencyTexts.contains(entry) ? list("Combo1") : list("Combo2"), entry);

    QCOMPARE(box()->text(), amount);
    QCOMPARE(m_dialogs.messages().size(), 1);
    for (const QString& part : saying)
        QVERIFY2(m_dialogs.messages().first().contains(part),
                 qPrintable(u"\"%1\" not in: %2"_qs.arg(part, m_dialogs.messages().first())));
}

void TestConverter::operationsDirectly()
{
    writeMoneyIni(u"[Money]\nYen=135\n"_qs);
    m_panel = makePanel();
    const auto text = m_panel->Mco2(1, u"1"_qs);
    QVERIFY(text.ok());
    QCOMPARE(text.value, u"135.00"_qs);
    QCOMPARE(m_panel->Mco2(1.0, 2.5).value, u"337.50"_qs); // a number as amount
    QCOMPARE(m_panel->Mco(1, 10).value, 65.6);
    QCOMPARE(m_panel->Mcn(2, 100).value, 212.0);

    const auto failed = m_panel->Mco2(2, u"x"_qs);
    QVERIFY(!failed.ok());
    QVERIFY(failed.error.contains(u"not a number"_qs));
    QVERIFY(m_dialogs.messages().isEmpty()); // operations report, the panel shows
}

void TestConverter::selectorsWithoutFormula()
{
    m_panel = makePanel();
    for (const double selector : {0.0, 7.0, 1.5, -1.0}) {
        QCOMPARE(m_panel->Mco(selector, 10).value, 0.0);
        QCOMPARE(m_panel->Mco3(selector, 10).value, 0.0);
        QCOMPARE(m_panel->Mcn(selector, 10).value, 0.0);
        QCOMPARE(m_panel->Mcn2(selector, 10).value, 0.0);
        QVERIFY(m_panel->Mco2(selector, u"10"_qs).ok());
        QCOMPARE(m_panel->Mco2(selector, u"10"_qs).value, QString());
    }
    // Selectors that exist but have no formula in these operations; no rate is read.
    QVERIFY(m_panel->Mco4(6, 10).ok());
    QCOMPARE(m_panel->Mco4(6, 10).value, 0.0);
    QCOMPARE(m_panel->Mco5(6, 10).value, 0.0);
    QCOMPARE(m_panel->Mcn2(5, 10).value, 0.0);
}

void TestConverter::keyboardOnClosedList()
{
    m_panel = makePanel();
    box()->setText(u"10"_qs);
    QComboBox* units = list("Combo2");
    units->setFocus();
    QTest::keyClick(units, Qt::Key_Down);
    QCOMPARE(units->currentText(), u"Km To Miles"_qs);
    QCOMPARE(box()->text(), u"6.21371192237334"_qs);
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
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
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

void TestConverter::wheelConvertsNothing()
{
    m_panel = makePanel();
    QComboBox* units = list("Combo2");
    const QPoint at = units->rect().center();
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

QTEST_MAIN(TestConverter)
#include "TestConverter.moc"
