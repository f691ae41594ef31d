/*
 * Checks the conversions of currencies and units from the catalogue entry and the typed amount to
 * the resulting text, and the wording of the messages when a conversion is refused. Most tests
 * hand Convert an in-memory rate reader built from "Section/Key=value" lines; the moneyIni tests
 * write a real Money.ini into a temporary folder instead. That folder is made the program folder
 * once, before the first test, and Money.ini is removed from it before each test, so no test sees
 * another's rates. The table of expected results also serves to check that the catalogues hold no
 * entry without a row.
 */
#include "common/ProgramFolder.h"
#include "converter/Catalogue.h"
#include "converter/Conversions.h"
#include "tests/support/Files.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace Conversions = Trelk::Conversions;

namespace {

// As the formulas ask for them. Distinct rates, so that a formula reading the wrong key
// gives a wrong result.
const QStringList standardRates{u"Money/Yen=135"_qs,          u"Money/LivreEn=0.85"_qs,
                                u"Money/DollarsCa=1.5"_qs,    u"Money/DollarsUs=0.8"_qs,
                                u"DMoney/Yen=110"_qs,         u"DMoney/LivreEn=0.75"_qs,
                                u"DMoney/DollarsCa=1.25"_qs,  u"YenMoney/DollarsUs=0.0075"_qs,
                                u"YenMoney/LivreEn=0.006"_qs, u"YenMoney/DollarsCa=0.01"_qs};

// Changes each '.' in the text, so it is meant for plain numbers: "CAN.$" passed through here
// would become "CAN,$" and no longer name its entry.
QString withSeparator(QString text, QChar separator)
{
    return text.replace(u'.', separator);
}

// A reader over "Section/Key=value" lines, matched exactly; with a separator other than
// '.', the values are given with it in place of '.'.
Conversions::RateReader ratesFrom(const QStringList& lines, QChar separator = u'.')
{
    // Each line is split at its first '=': "Money/Yen=135" is stored as "Money/Yen" with the value
    // "135". A line ending in '=' gives an empty rate.
    QHash<QString, QString> rates;
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(u'=');
        rates.insert(line.left(equals), withSeparator(line.mid(equals + 1), separator));
    }
    // The map is captured by copy, so the reader stays usable after this function returns. A name
    // that is not in the map gives a null string, which stands for a missing rate.
    return [rates](const QString& section, const QString& key) {
        return rates.value(section + u'/' + key);
    };
}

// One conversion and the exact text it must give. The strings are plain UTF-16 pointers so that
// the table can be constexpr; the tests turn them into QString where they use them.
struct Row
{
    const char16_t* entry;
    const char16_t* amount;
    // Compared as text, so trailing zeros count: 100 € at 0.85 must give "85.00", but 100 € at 1.5
    // must give "150". 100 £ to ¥ is 100 / 0.006, rounded to "16666.67".
    const char16_t* expected;
};
// Rates as in standardRates, amounts and results written with '.'. Mco2 entries keep
// their two decimals.
constexpr Row catalogueRows[] = {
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
// Looks among the currencies first and among the units only when nothing is found there. The
// result can be null, which the table-driven tests check before they use it.
const Trelk::CatalogueEntry* entryNamed(const QString& text)
{
    if (const auto* entry = Trelk::FindCatalogueEntry(Trelk::CurrencyCatalogue(), text))
        return entry;
    return Trelk::FindCatalogueEntry(Trelk::UnitCatalogue(), text);
}

} // namespace

// Qt Test runs the private slots in the order they are declared; a slot ending in _data fills the
// rows for the slot of the same name without that ending.
class TestConversions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void catalogue_data();
    void catalogue();
    void everyEntryInTheTable();

    void failures_data();
    void failures();
    void negativeRateGetsTheZeroMessage_data();
    void negativeRateGetsTheZeroMessage();

    void operations();
    void selectorsWithoutFormula();
    void moneyIniReadAfresh();
    void moneyIniNamesInAnyCase();
    void moneyIniRatesInEitherSeparator();

private:
    // Declared outside the slots section, so that Qt Test does not take it for a test.
    void writeMoneyIni(const QString& contents);
    QTemporaryDir m_folder;
};

// Runs once, before the tests; if a check fails here, none of them is run. The program folder has
// to be set before a reader from MoneyIniRates is asked for a rate.
void TestConversions::initTestCase()
{
    QVERIFY(m_folder.isValid());
    Trelk::SetProgramFolderForTesting(m_folder.path());
}

// Runs before each test function and each data row. The result of remove is ignored, as there is
// usually no file to remove.
void TestConversions::init()
{
    QDir(m_folder.path()).remove(u"Money.ini"_qs);
}

// Replaces the file's whole content, so a second call in one test leaves none of the first call's
// rates. A failed check returns from this helper only: the test is marked as failed, but its
// caller runs on.
void TestConversions::writeMoneyIni(const QString& contents)
{
    QVERIFY(PlumoTest::store(QDir(m_folder.path()).filePath(u"Money.ini"_qs), contents.toUtf8()));
}

void TestConversions::catalogue_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("amount");   // written with '.', typed with the separator
    QTest::addColumn<QString>("expected"); // likewise

    // The whole table is run once for each separator. "¥ to £" with 100 must give "0.6" in the
    // first pass and "0,6" in the second.
    for (const QChar separator : {QChar(u'.'), QChar(u',')}) {
        for (const Row& row : catalogueRows) {
            const QString entry = QString::fromUtf16(row.entry);
            const QString amount = QString::fromUtf16(row.amount);
            // The tag holds the amount because an entry can have several rows, and the separator
            // to tell the two passes apart. The entry's own text is left unconverted, since the
            // '.' in "CAN.$" belongs to its name.
            QTest::addRow("%s with %s [%c]", qPrintable(entry), qPrintable(amount),
                          separator.toLatin1())
                << separator << entry << withSeparator(amount, separator)
                << withSeparator(QString::fromUtf16(row.expected), separator);
        }
    }
}

void TestConversions::catalogue()
{
    QFETCH(QChar, separator);
    QFETCH(QString, entry);
    QFETCH(QString, amount);
    QFETCH(QString, expected);

    const Trelk::CatalogueEntry* found = entryNamed(entry);
    QVERIFY(found);
    // The rates are rewritten with the same separator as the amount, so amount, rate and result
    // all follow one notation.
    const auto result = Conversions::Convert(*found, amount, ratesFrom(standardRates, separator),
                                             separator.unicode());
    // Checked before the value, so that a refused conversion shows its message rather than just a
    // differing text.
    QVERIFY2(result.ok(), qPrintable(result.error.text('B')));
    QCOMPARE(result.value, expected);
}

// The table above leaves no entry of either list untried.
void TestConversions::everyEntryInTheTable()
{
    // Entries with several rows fall together in the set. The opposite mistake, a row whose text
    // is in neither catalogue, is caught by the null check in catalogue().
    QSet<QString> tabled;
    for (const Row& row : catalogueRows)
        tabled.insert(QString::fromUtf16(row.entry));
    for (const auto& catalogue : {Trelk::CurrencyCatalogue(), Trelk::UnitCatalogue()})
        for (const Trelk::CatalogueEntry& entry : catalogue)
            QVERIFY2(tabled.contains(QString::fromUtf16(entry.text)),
                     qPrintable(QString::fromUtf16(entry.text)));
}

void TestConversions::failures_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QStringList>("rates");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QStringList>("saying");    // each in the message
    QTest::addColumn<QStringList>("notSaying"); // none in the message

    // The only rate in many rows. An entry that asks for another section or key then meets a
    // missing rate.
    const QStringList yen{u"Money/Yen=135"_qs};
    // What the message for a missing rate must say whichever rate it is; the rows add the key and
    // the section.
    const QStringList rateMissing{u"Money.ini"_qs, u"\"Option\""_qs, u"missing or empty"_qs};
    // Serves both as "no rates" and as "nothing forbidden in the message".
    const QStringList none;

    // The forbidden "%" catches a placeholder that was left unfilled in the message.
    QTest::newRow("amount not a number, fixed rate")
        << QChar(u'.') << none << u"€ to F"_qs << u"abc"_qs
        << QStringList{u"\"abc\""_qs, u"not a number"_qs, u"for example 12.50."_qs}
        << QStringList{u"%"_qs};
    // Digits at the start are not enough: "12abc" must be refused, not read as 12.
    QTest::newRow("amount not a number, text result")
        << QChar(u'.') << yen << u"€ to ¥"_qs << u"12abc"_qs
        << QStringList{u"\"12abc\""_qs, u"not a number"_qs} << none;
    QTest::newRow("amount not a number, unit")
        << QChar(u'.') << none << u"Km To Miles"_qs << u"ten"_qs
        << QStringList{u"\"ten\""_qs, u"not a number"_qs} << none;
    // With ',' as the separator, "1.5" must be refused rather than read as 1.5 or 15, and the
    // example in the message must use the comma too.
    QTest::newRow("amount with the other separator")
        << QChar(u',') << none << u"€ to F"_qs << u"1.5"_qs
        << QStringList{u"\"1.5\""_qs, u"not a number"_qs, u"\",\" as the decimal separator"_qs,
                       u"for example 12,50."_qs}
        << QStringList{u"%"_qs};
    QTest::newRow("amount with the other separator, text result")
        << QChar(u'.') << yen << u"€ to ¥"_qs << u"1,5"_qs
        << QStringList{u"\"1,5\""_qs, u"\".\" as the decimal separator"_qs} << none;
    // The amount looks like placeholders itself. It must appear unchanged, and the example number
    // must still be filled in, which goes wrong if the message's arguments are put in one after
    // the other.
    QTest::newRow("amount holding a percent sign")
        << QChar(u'.') << none << u"€ to F"_qs << u"%2%1"_qs
        << QStringList{u"\"%2%1\" is not a number"_qs, u"12.50."_qs} << none;
    QTest::newRow("no amount") << QChar(u'.') << none << u"°C to °F"_qs << u""_qs
                               << QStringList{u"no amount"_qs, u"for example 12.50."_qs}
                               << QStringList{u"%"_qs};
    // An amount of nothing but a space counts as no amount, not as a wrong number.
    QTest::newRow("no amount, comma")
        << QChar(u',') << none << u"€ to F"_qs << u" "_qs
        << QStringList{u"no amount"_qs, u"for example 12,50."_qs} << QStringList{u"%"_qs};
    // 1e400 is a well-formed number beyond the range of a double (about 1.8e308), so the message
    // must say so and not call it "not a number".
    QTest::newRow("amount too large")
        << QChar(u'.') << none << u"€ to F"_qs << u"1e400"_qs
        << QStringList{u"\"1e400\""_qs, u"too large"_qs} << QStringList{u"not a number"_qs};
    QTest::newRow("amount too large, text result")
        << QChar(u',') << yen << u"€ to ¥"_qs << u" -1,5E+400 "_qs << QStringList{u"too large"_qs}
        << QStringList{u"not a number"_qs};
    QTest::newRow("amount too large, 400 digits")
        << QChar(u'.') << none << u"°C to °F"_qs << (u"1"_qs + QString(400, u'0'))
        << QStringList{u"too large"_qs} << QStringList{u"not a number"_qs};
    QTest::newRow("no Money.ini") << QChar(u'.') << none << u"€ to ¥"_qs << u"1"_qs
                                  << (QStringList{u"Yen"_qs, u"[Money]"_qs} + rateMissing) << none;
    // The rates hold only [Money], while this entry asks for DollarsUs in [YenMoney]. The message
    // must also name the row and column where the rate is entered.
    QTest::newRow("section missing")
        << QChar(u'.') << yen << u"¥ to $"_qs << u"1"_qs
        << (QStringList{u"DollarsUs"_qs, u"[YenMoney]"_qs, u"row \"US Dollars\", column \"¥\""_qs} +
            rateMissing)
        << none;
    QTest::newRow("key missing") << QChar(u'.') << yen << u"€ to £"_qs << u"1"_qs
                                 << (QStringList{u"LivreEn"_qs, u"[Money]"_qs} + rateMissing)
                                 << none;
    QTest::newRow("rate empty")
        << QChar(u'.') << QStringList{u"DMoney/DollarsCa="_qs} << u"$ to CAN.$"_qs << u"1"_qs
        << (QStringList{u"DollarsCa"_qs, u"[DMoney]"_qs, u"column \"$\""_qs} + rateMissing) << none;
    QTest::newRow("rate not a number")
        << QChar(u'.') << QStringList{u"Money/Yen=abc"_qs} << u"¥ to €"_qs << u"1"_qs
        << QStringList{u"Yen"_qs, u"[Money]"_qs, u"Money.ini"_qs, u"not a number: \"abc\""_qs,
                       u"\"Option\""_qs}
        << none;
    // Grouped digits are refused in a rate: "1.234,5" must not be taken as 1234.5.
    QTest::newRow("rate with grouping")
        << QChar(u',') << QStringList{u"Money/DollarsCa=1.234,5"_qs} << u"€ to CAN.$"_qs << u"1"_qs
        << QStringList{u"DollarsCa"_qs, u"not a number: \"1.234,5\""_qs,
                       u"\",\" as the decimal separator"_qs}
        << none;
    QTest::newRow("rate too large")
        << QChar(u'.') << QStringList{u"Money/Yen=1e400"_qs} << u"€ to ¥"_qs << u"1"_qs
        << QStringList{u"Yen"_qs, u"[Money]"_qs, u"too large: \"1e400\""_qs, u"\"Option\""_qs}
        << QStringList{u"not a number"_qs};
    QTest::newRow("rate too large, double result")
        << QChar(u'.') << QStringList{u"YenMoney/LivreEn=1E400"_qs} << u"£ to ¥"_qs << u"1"_qs
        << QStringList{u"LivreEn"_qs, u"[YenMoney]"_qs, u"too large"_qs}
        << QStringList{u"not a number"_qs};
    // 1 £ to € is 1 divided by this rate, so a rate of 0 has to be refused before the division.
    QTest::newRow("divisor rate 0")
        << QChar(u'.') << QStringList{u"Money/LivreEn=0"_qs} << u"£ to €"_qs << u"1"_qs
        << QStringList{u"LivreEn"_qs, u"[Money]"_qs, u"is 0"_qs, u"divides"_qs, u"\"Option\""_qs}
        << none;
    QTest::newRow("divisor rate 0, double result")
        << QChar(u',') << QStringList{u"DMoney/DollarsCa=0,00"_qs} << u"CAN.$ to $"_qs << u"1"_qs
        << QStringList{u"DollarsCa"_qs, u"[DMoney]"_qs, u"is 0"_qs} << none;
    QTest::newRow("negative rate, text result")
        << QChar(u'.') << QStringList{u"Money/LivreEn=-0.85"_qs} << u"£ to €"_qs << u"100"_qs
        << QStringList{u"LivreEn"_qs, u"[Money]"_qs, u"\"-0.85\""_qs, u"\"Option\""_qs} << none;
    QTest::newRow("negative rate, double result")
        << QChar(u',') << QStringList{u"Money/DollarsCa=-1,5"_qs} << u"€ to CAN.$"_qs << u"100"_qs
        << QStringList{u"DollarsCa"_qs, u"[Money]"_qs, u"\"-1,5\""_qs} << none;
    // The amount itself fits in a double, but 1E+308 * 135 does not. The two rows below do the
    // same with a fixed rate and a unit: 1E+308 inches times 2.54 is 2.54E+308.
    QTest::newRow("result too large, text result")
        << QChar(u'.') << yen << u"€ to ¥"_qs << u"1E+308"_qs << QStringList{u"too large"_qs}
        << none;
    QTest::newRow("result too large, fixed rate")
        << QChar(u'.') << none << u"€ to Lire"_qs << u"1E+306"_qs << QStringList{u"too large"_qs}
        << none;
    QTest::newRow("result too large, unit") << QChar(u'.') << none << u"inch to cm"_qs
                                            << u"1E+308"_qs << QStringList{u"too large"_qs} << none;
}

void TestConversions::failures()
{
    QFETCH(QChar, separator);
    QFETCH(QStringList, rates);
    QFETCH(QString, entry);
    QFETCH(QString, amount);
    QFETCH(QStringList, saying);
    QFETCH(QStringList, notSaying);

    const Trelk::CatalogueEntry* found = entryNamed(entry);
    QVERIFY(found);
    // The rates go in just as the row writes them, so a row with ',' must write its rates with a
    // comma, as "0,00" does.
    const auto result = Conversions::Convert(*found, amount, ratesFrom(rates), separator.unicode());
    QVERIFY2(!result.ok(), qPrintable(result.value));
    const QString error = result.error.text('B');
    // Both arguments are given to one arg call, which fills them in a single pass; a "%2%1" in the
    // part or the message is then not taken for a placeholder.
    for (const QString& part : saying)
        QVERIFY2(error.contains(part), qPrintable(u"\"%1\" not in: %2"_qs.arg(part, error)));
    for (const QString& part : notSaying)
        QVERIFY2(!error.contains(part), qPrintable(u"\"%1\" in: %2"_qs.arg(part, error)));
}

// Each row pairs two entries that use the same rate in opposite directions: 100 € to £ multiplies
// by [Money] LivreEn, 100 £ to € divides by it.
void TestConversions::negativeRateGetsTheZeroMessage_data()
{
    QTest::addColumn<QString>("rate"); // Section/Key
    QTest::addColumn<QString>("multiplying");
    QTest::addColumn<QString>("dividing");

    QTest::newRow("[Money] LivreEn") << u"Money/LivreEn"_qs << u"€ to £"_qs << u"£ to €"_qs;
    QTest::newRow("[DMoney] LivreEn") << u"DMoney/LivreEn"_qs << u"$ to £"_qs << u"£ to $"_qs;
    QTest::newRow("[Money] DollarsCa")
        << u"Money/DollarsCa"_qs << u"€ to CAN.$"_qs << u"CAN.$ to €"_qs;
}

void TestConversions::negativeRateGetsTheZeroMessage()
{
    QFETCH(QString, rate);
    QFETCH(QString, multiplying);
    QFETCH(QString, dividing);

    // Converts 100 with this one rate set, for example "Money/LivreEn=-0.5". The entry is
    // dereferenced unchecked, so the texts in the rows must be in a catalogue.
    const auto convert = [&](const QString& entry, const QString& value) {
        return Conversions::Convert(*entryNamed(entry), u"100"_qs, ratesFrom({rate + u'=' + value}),
                                    u'.');
    };
    // The message for a zero divisor is the model that the negative rates are compared with.
    const auto zero = convert(dividing, u"0"_qs);
    QVERIFY(!zero.ok());
    const QString zeroError = zero.error.text('B');
    // The part after the '/' is the key, "LivreEn" for "Money/LivreEn".
    QVERIFY(zeroError.contains(rate.section(u'/', 1)));
    for (const QString& entry : {multiplying, dividing}) {
        const auto negative = convert(entry, u"-0.5"_qs);
        QVERIFY2(!negative.ok(), qPrintable(negative.value));
        // With the quoted rate changed back to 0, the message must match the model word for word,
        // for the multiplying entry as well as the dividing one.
        QCOMPARE(negative.error.text('B').replace(u"-0.5"_qs, u"0"_qs), zeroError);
    }
}

// Calls the operations directly, by selector, without the catalogue. Mco2 gives text, the others
// numbers, which QCOMPARE compares with a small tolerance.
void TestConversions::operations()
{
    const auto rates = ratesFrom(standardRates);
    const auto text = Conversions::Mco2(1, u"1"_qs, rates, u'.');
    QVERIFY(text.ok());
    QCOMPARE(text.value, u"135.00"_qs);
    QCOMPARE(Conversions::Mco2(1.0, 2.5, rates, u'.').value, u"337.50"_qs); // a number
    // Selector and amount may both be text. The rates are written with '.', but 135 has no
    // decimals and reads the same under ','.
    QCOMPARE(Conversions::Mco2(u"1"_qs, u"2,5"_qs, rates, u',').value, u"337,50"_qs);
    QCOMPARE(Conversions::Mco(1, 10).value, 65.6);
    QCOMPARE(Conversions::Mco3(5, 10, rates, u'.').value, 15.0);
    // 100 * 0.0075, the [YenMoney] rate for DollarsUs; the line below is 10 * 0.75, the [DMoney]
    // rate for LivreEn.
    QCOMPARE(Conversions::Mco4(1, 100, rates, u'.').value, 0.75);
    QCOMPARE(Conversions::Mco5(3, 10, rates, u'.').value, 7.5);
    QCOMPARE(Conversions::Mcn(2, 100).value, 212.0);
    QCOMPARE(Conversions::Mcn2(1, 0).value, 273.15);
    // A list can't be read as an amount, so it must give an error and not a result.
    QVERIFY(!Conversions::Mco2(1, QVariant(QStringList()), rates, u'.').ok());
}

void TestConversions::selectorsWithoutFormula()
{
    QStringList asked;
    // Notes each rate it is asked for and answers "2", so a formula run by mistake shows both in
    // the result and in the list.
    const Conversions::RateReader rates = [&asked](const QString& section, const QString& key) {
        asked << section + u'/' + key;
        return u"2"_qs;
    };
    // An unknown selector is no error: the numeric operations give 0 and Mco2 an empty text. 1.5
    // must not be rounded to a neighbouring selector that has a formula.
    for (const double selector : {0.0, 7.0, 1.5, -1.0}) {
        QCOMPARE(Conversions::Mco(selector, 10).value, 0.0);
        QCOMPARE(Conversions::Mco3(selector, 10, rates, u'.').value, 0.0);
        QCOMPARE(Conversions::Mcn(selector, 10).value, 0.0);
        QCOMPARE(Conversions::Mcn2(selector, 10).value, 0.0);
        QVERIFY(Conversions::Mco2(selector, u"10"_qs, rates, u'.').ok());
        QCOMPARE(Conversions::Mco2(selector, u"10"_qs, rates, u'.').value, QString());
    }
    // Selectors that exist but have no formula in these operations.
    QVERIFY(Conversions::Mco4(6, 10, rates, u'.').ok());
    QCOMPARE(Conversions::Mco4(6, 10, rates, u'.').value, 0.0);
    QCOMPARE(Conversions::Mco5(6, 10, rates, u'.').value, 0.0);
    QCOMPARE(Conversions::Mcn2(5, 10).value, 0.0);
    // Covers all the calls above: without a formula, no rate may be looked up, so a missing
    // Money.ini can't matter there.
    QCOMPARE(asked, QStringList());
}

void TestConversions::moneyIniReadAfresh()
{
    // Made once, before the file exists, and used for both conversions. A reader that kept the
    // first content would give "135.00" again after the rate became 140.5.
    const Conversions::RateReader rates = Conversions::MoneyIniRates();
    const Trelk::CatalogueEntry& euroToYen = *entryNamed(u"€ to ¥"_qs);
    writeMoneyIni(u"[Money]\nYen=135\n"_qs);
    QCOMPARE(Conversions::Convert(euroToYen, u"1"_qs, rates, u'.').value, u"135.00"_qs);
    writeMoneyIni(u"[Money]\nYen=140.5\n"_qs);
    QCOMPARE(Conversions::Convert(euroToYen, u"1"_qs, rates, u'.').value, u"140.50"_qs);
}

void TestConversions::moneyIniRatesInEitherSeparator()
{
    // A Money.ini saved under another locale converts the same under this one.
    const Trelk::CatalogueEntry& euroToYen = *entryNamed(u"€ to ¥"_qs);
    // The separator in the file, and spaces around the rate, must not matter: 2 * 157.35 is 314.70
    // in each case.
    for (const QString& stored : {u"157,35"_qs, u"157.35"_qs, u" 157,35 "_qs}) {
        writeMoneyIni(u"[Money]\nYen="_qs + stored + u"\n"_qs);
        for (const char16_t separator : {u'.', u','}) {
            const auto result =
                Conversions::Convert(euroToYen, u"2"_qs, Conversions::MoneyIniRates(), separator);
            QVERIFY2(result.ok(), qPrintable(stored + u" "_qs + result.error.text('B')));
            // The result follows the separator passed to Convert, not the one stored in the file.
            QCOMPARE(result.value, separator == u'.' ? u"314.70"_qs : u"314,70"_qs);
        }
    }
}

void TestConversions::moneyIniNamesInAnyCase()
{
    // Sections and keys are in lower case here, while the entries ask for names such as "Money"
    // and "DollarsUs". This needs the real file, as the in-memory reader matches names exactly.
    writeMoneyIni(u"[money]\nyen=135\ndollarsus=0.8\n"
                  "[dmoney]\nlivreen=0.75\n"
                  "[yenmoney]\ndollarsus=0.0075\n"_qs);
    const struct
    {
        QString entry, amount, expected;
    } steps[] = {{u"€ to ¥"_qs, u"1"_qs, u"135.00"_qs},
                 {u"€ to $"_qs, u"100"_qs, u"125.00"_qs},
                 {u"$ to £"_qs, u"100"_qs, u"75"_qs},
                 {u"¥ to $"_qs, u"100"_qs, u"0.75"_qs}};
    // The steps touch all three sections: 100 / 0.8 is "125.00" from [money], 100 * 0.75 is "75"
    // from [dmoney], and 100 * 0.0075 is "0.75" from [yenmoney].
    for (const auto& step : steps) {
        const auto result = Conversions::Convert(*entryNamed(step.entry), step.amount,
                                                 Conversions::MoneyIniRates(), u'.');
        QVERIFY2(result.ok(), qPrintable(result.error.text('B')));
        QCOMPARE(result.value, step.expected);
    }
}

// Runs with a QCoreApplication only, so these tests need no display. The moc output is included
// below because the class is declared in this source file.
QTEST_GUILESS_MAIN(TestConversions)
#include "TestConversions.moc"
