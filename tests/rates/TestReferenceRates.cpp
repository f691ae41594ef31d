/*
 * Feeds published XML files, small made-up ones and ini files to ReadReferenceRates and checks the
 * values, date and source, or the message of a refusal. The result is a flat grid of fifteen
 * optional texts, three sections of five keys, where an entry sits at section * 5 + key; the
 * expected lists and both rate readers depend on that order. Derived values are checked against
 * GMP rationals, so no floating-point error enters the comparison. The grid is also passed on to
 * Conversions::Convert through a callback, which tests reading and converting together.
 */
#include "converter/Catalogue.h"
#include "converter/Conversions.h"
#include "rates/ReferenceRates.h"
#include "settings/RateGrid.h"
#include "tests/support/Files.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <gmpxx.h>

using namespace Trelk;

namespace {

using Grid = std::array<std::optional<QString>, 15>;

QByteArray dataFile(const char* name)
{
    return PlumoTest::contentOf(QStringLiteral(RATES_DATA "/") + QLatin1String(name));
}

// The grid as one list, "-" for an entry the file does not give.
QStringList texts(const Grid& grid)
{
    // The dash keeps a missing entry apart from an empty text and keeps the later entries at their
    // index.
    QStringList list;
    for (const auto& value : grid)
        list << value.value_or(QStringLiteral("-"));
    return list;
}

// Works on its own copy, so one expected list written with points serves both separators.
QStringList withSeparator(QStringList list, QChar separator)
{
    for (QString& text : list)
        text.replace(u'.', separator);
    return list;
}

// A plain decimal text (either mark) as an exact rational.
mpq_class exact(const QString& text)
{
    // Signs, exponents and empty texts end the whole run here instead of slipping into the
    // arithmetic as some other number.
    if (!QRegularExpression(QStringLiteral("^[0-9]+([.,][0-9]+)?$")).match(text).hasMatch())
        qFatal("not a plain decimal: %s", qPrintable(text));
    QString digits = text;
    digits.replace(u',', u'.');
    const qsizetype point = digits.indexOf(u'.');
    // For "129,48" the point is at 3 of 6 characters, which leaves 2 decimals: 12948 over 100,
    // reduced below to 3237/25.
    const qsizetype decimals = point < 0 ? 0 : digits.size() - point - 1;
    digits.remove(u'.');
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(decimals));
    // The base has to be given. By default GMP takes a leading zero as the sign of octal, and
    // "0.85378" has become "085378" by now.
    mpq_class value(mpz_class(digits.toStdString(), 10), scale);
    // GMP expects fractions in lowest terms for its arithmetic and comparisons.
    value.canonicalize();
    return value;
}

// Wraps days in the two namespaces and the outer Cube of the published files. Several rows of
// refused_data() leave out one of these parts to show that it is needed.
QByteArray envelope(const QByteArray& days)
{
    return "<?xml version=\"1.0\"?>\n<gesmes:Envelope "
           "xmlns:gesmes=\"http://www.gesmes.org/xml/2002-08-01\" "
           "xmlns=\"http://www.ecb.int/vocabulary/2002-08-01/eurofxref\"><Cube>" +
           days + "</Cube></gesmes:Envelope>";
}

QByteArray day(const QByteArray& time, const QByteArray& cubes)
{
    return "<Cube time=\"" + time + "\">" + cubes + "</Cube>";
}

// The value goes in unchecked and unescaped, which lets refused_data() pass texts that are no
// rates.
QByteArray rate(const QByteArray& currency, const QByteArray& value)
{
    return "<Cube currency=\"" + currency + "\" rate=\"" + value + "\"/>";
}

// The currencies a day has to list besides the euro, which is the base and has no line of its own.
const QByteArray FourRates =
    rate("USD", "1.1") + rate("JPY", "130") + rate("GBP", "0.85") + rate("CAD", "1.5");

// Each day of the 90-day file as a daily file of its own, with its four figures.
struct Day
{
    // The complete day in a new envelope, including the currencies that the test does not use.
    QByteArray file;
    QString usd, jpy, gbp, cad;
};

QList<Day> daysOf90DayFile()
{
    const QString content = QString::fromUtf8(dataFile("eurofxref-hist-90d-2021-03-30.xml"));
    // The match ends at the first closing tag, which is the day's own because the rates inside are
    // self-closing elements. The dot does not cross a line break, so a day has to stand on one
    // line to be found.
    static const QRegularExpression dayForm(QStringLiteral("<Cube time=\"[^\"]+\">.*?</Cube>"));
    static const QRegularExpression rateForm(
        QStringLiteral("currency=\"(USD|JPY|GBP|CAD)\" rate=\"([^\"]+)\""));
    QList<Day> days;
    for (const auto& match : dayForm.globalMatch(content)) {
        Day d;
        d.file = envelope(match.captured().toUtf8());
        for (const auto& r : rateForm.globalMatch(match.captured())) {
            // The conditional chooses the member that is assigned. CAD can be the last case
            // without a test because the pattern lets no fifth currency through.
            const QString currency = r.captured(1);
            (currency == u"USD"   ? d.usd
             : currency == u"JPY" ? d.jpy
             : currency == u"GBP" ? d.gbp
                                  : d.cad) = r.captured(2);
        }
        days << d;
    }
    return days;
}

} // namespace

class TestReferenceRates : public QObject
{
    Q_OBJECT

private slots:
    void ecbFiles_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QStringList>("values"); // with '.'
        // Five entries for the euro, the dollar and the yen in turn, in the key order dollar,
        // pound, yen, Canadian dollar, euro. In the first five the pound, yen and Canadian dollar
        // are the published figures, but the dollar is inverted: 1 / 1.1741 = 0.8517162082.
        const QStringList of2021{"0.8517162082",
                                 "0.85378",
                                 "129.48",
                                 "1.4814",
                                 "1",
                                 "1",
                                 "0.7271782642",
                                 "110.2802146",
                                 "1.261732391",
                                 "0.8517162082",
                                 "0.0090678097",
                                 "0.006593914118",
                                 "1",
                                 "0.01144114921",
                                 "0.007723200494"};
        // The yen stays "143.70" as published; the zero at the end is dropped from derived values
        // alone.
        const QStringList of2023{"0.9161704077",
                                 "0.87608",
                                 "143.70",
                                 "1.4705",
                                 "1",
                                 "1",
                                 "0.8026385708",
                                 "131.6536876",
                                 "1.347228585",
                                 "0.9161704077",
                                 "0.007595685456",
                                 "0.006096590118",
                                 "1",
                                 "0.01023312457",
                                 "0.006958942241"};
        const QByteArray daily = dataFile("eurofxref-daily-2021-03-30.xml");
        const QByteArray history = dataFile("eurofxref-hist-90d-2021-03-30.xml");
        QTest::newRow("daily, point") << daily << QChar(u'.') << QDate(2021, 3, 30) << of2021;
        QTest::newRow("daily, comma") << daily << QChar(u',') << QDate(2021, 3, 30) << of2021;
        QTest::newRow("90 days, newest first")
            << history << QChar(u'.') << QDate(2021, 3, 30) << of2021;
        // The newest day moved to the end of the file; it lists a currency the other days
        // lack and lacks one they list.
        QByteArray reordered = history;
        // The bytes from the first day's opening tag to the second's are the whole first day,
        // which is cut out here.
        const qsizetype first = reordered.indexOf("<Cube time=");
        const qsizetype second = reordered.indexOf("<Cube time=", first + 1);
        QByteArray newest = reordered.mid(first, second - first);
        reordered.remove(first, second - first);
        // The swapped-in rate is not a number, but the reader has no use for that currency, so it
        // must not refuse the file. The replacement works only while this exact text stands in the
        // data file.
        newest.replace(R"(<Cube currency="HRK" rate="7.5698"/>)",
                       R"(<Cube currency="XAU" rate="n/a"/>)");
        // The day goes in before the end tag of the outer Cube, so it stays beside the other days
        // and the file remains well-formed.
        reordered.insert(reordered.lastIndexOf("</Cube></gesmes:Envelope>"), newest);
        QTest::newRow("90 days, newest last, currencies come and go")
            << reordered << QChar(u',') << QDate(2021, 3, 30) << of2021;
        QTest::newRow("6 April 2023") << dataFile("eurofxref-daily-2023-04-06.xml") << QChar(u',')
                                      << QDate(2023, 4, 6) << of2023;
        // The three bytes are the UTF-8 byte-order mark.
        QTest::newRow("byte-order mark")
            << "\xef\xbb\xbf" + daily << QChar(u'.') << QDate(2021, 3, 30) << of2021;
        // XML allows a declaration only at the very start, so the first line is cut off before
        // blanks are put in front.
        QTest::newRow("blanks before an XML without its declaration")
            << "\r\n  " + daily.mid(daily.indexOf('\n')) << QChar(u'.') << QDate(2021, 3, 30)
            << of2021;
    }

    void ecbFiles()
    {
        QFETCH(QByteArray, file);
        QFETCH(QChar, separator);
        QFETCH(QDate, date);
        QFETCH(QStringList, values);
        const Result<ReferenceRates> read =
            ReadReferenceRates(file, QStringLiteral("rates.xml"), separator.unicode());
        QVERIFY2(read.ok(), qPrintable(read.error.text('B')));
        QCOMPARE(read.value.source, QStringLiteral("rates.xml"));
        QCOMPARE(read.value.date, date);
        // Compared as text, so digits, separator and a kept or dropped final zero all count.
        QCOMPARE(texts(read.value.values), withSeparator(values, separator));
    }

    // 100 € to $ on the day's rates.
    void euroToDollar_data()
    {
        QTest::addColumn<QChar>("separator");
        QTest::newRow("point") << QChar(u'.');
        QTest::newRow("comma") << QChar(u',');
    }

    void euroToDollar()
    {
        QFETCH(QChar, separator);
        const Result<ReferenceRates> read = ReadReferenceRates(
            dataFile("eurofxref-daily-2023-04-06.xml"), QString(), separator.unicode());
        QVERIFY(read.ok());
        // Stands in for the settings: it finds section and key by name, ignoring case, and returns
        // an empty text for a value that is absent or a name that is unknown.
        const Conversions::RateReader reader = [&](const QString& section, const QString& key) {
            for (std::size_t c = 0; c < RateSections.size(); ++c)
                for (std::size_t r = 0; r < RateKeys.size(); ++r)
                    if (section.compare(QStringView(RateSections[c]), Qt::CaseInsensitive) == 0 &&
                        key.compare(QStringView(RateKeys[r]), Qt::CaseInsensitive) == 0)
                        return read.value.values[c * 5 + r].value_or(QString());
            return QString();
        };
        const CatalogueEntry* entry = FindCatalogueEntry(CurrencyCatalogue(), u"€ to $"_qs);
        QVERIFY(entry);
        const Result<QString> dollars =
            Conversions::Convert(*entry, QStringLiteral("100"), reader, separator.unicode());
        QVERIFY(dollars.ok());
        // The day's rate is 1.0915 dollars for a euro, so the stored, rounded inverse must still
        // lead back to exactly 109.15.
        QCOMPARE(dollars.value, QStringLiteral("109") + separator + QStringLiteral("15"));
    }

    // Every day of the 90-day file: each derived value is the exact quotient of the
    // published figures rounded half away from zero to 10 significant digits, and every
    // conversion between the five currencies of up to 10,000 units lies within a cent of
    // exact arithmetic on the published figures.
    void exactOnEveryDay()
    {
        const QList<Day> days = daysOf90DayFile();
        // Without the count, a pattern that found no days would let the loop below pass without
        // testing anything.
        QCOMPARE(days.size(), 63);
        for (const Day& d : days) {
            const Result<ReferenceRates> read = ReadReferenceRates(d.file, QString(), u'.');
            QVERIFY2(read.ok(), qPrintable(read.error.text('B')));
            const QStringList values = texts(read.value.values);
            const mpq_class u = exact(d.usd), j = exact(d.jpy), g = exact(d.gbp), c = exact(d.cad),
                            one = 1;
            // Same order as the grid, computed from the published figures: the euro's five, then
            // those divided by the dollar, then by the yen. As in the files, the first entry is
            // the inverse 1 / u.
            const std::array<mpq_class, 15> expected{one / u, g,     j,     c,     one,
                                                     one,     g / u, j / u, c / u, one / u,
                                                     u / j,   g / j, one,   c / j, one / j};
            for (std::size_t i = 0; i < expected.size(); ++i) {
                const QString where = d.usd + u' ' + QString::number(i) + u' ' + values[i];
                // A derived value may not end in a zero after the point. A whole number such as
                // 130 may, and so may a published figure that is copied as it stands.
                QVERIFY2(!values[i].endsWith(u'0') || !values[i].contains(u'.') ||
                             values[i] == d.jpy || values[i] == d.gbp || values[i] == d.cad,
                         qPrintable(where));
                const mpq_class value = exact(values[i]);
                // One unit in the tenth significant digit of the exact value.
                mpq_class unit = 1;
                // Shrinks the unit until the value has ten digits in front of it. For 110.28 it
                // stops at 0.0000001, because a billion times that is 100, which no longer exceeds
                // the value.
                while (unit * 1'000'000'000 > expected[i])
                    unit /= 10;
                // Moves only for values of ten billion or more, where the starting unit of 1 is
                // too small.
                while (unit * 1'000'000'000 * 10 <= expected[i])
                    unit *= 10;
                const mpq_class error = value - expected[i];
                // Less than half a unit off is correct rounding in either direction. Exactly half
                // is accepted only upwards, which is away from zero because the values are
                // positive.
                QVERIFY2(abs(error) * 2 < unit || (abs(error) * 2 == unit && error > 0),
                         qPrintable(where));
            }
            // Units of a currency for one euro, keyed by the signs that the catalogue texts use.
            const std::map<QString, mpq_class> perEuro{
                {u"€"_qs, one}, {u"$"_qs, u}, {u"£"_qs, g}, {u"¥"_qs, j}, {u"CAN.$"_qs, c}};
            // The same lookup as in euroToDollar(), here on the texts already taken from the grid.
            const auto reader = [&](const QString& section, const QString& key) {
                for (std::size_t col = 0; col < RateSections.size(); ++col)
                    for (std::size_t row = 0; row < RateKeys.size(); ++row)
                        if (section.compare(QStringView(RateSections[col]), Qt::CaseInsensitive) ==
                                0 &&
                            key.compare(QStringView(RateKeys[row]), Qt::CaseInsensitive) == 0)
                            return values[int(col * 5 + row)];
                return QString();
            };
            int market = 0;
            for (const CatalogueEntry& entry : CurrencyCatalogue()) {
                const QStringList sides = QString::fromUtf16(entry.text).split(u" to "_qs);
                // Skips entries that do not convert between two of these five currencies, since
                // the day's file has no figure to check them against.
                if (sides.size() != 2 || !perEuro.count(sides[0]) || !perEuro.count(sides[1]))
                    continue;
                ++market;
                for (const char* amount : {"0.01", "1", "1234.56", "9999.99", "10000"}) {
                    const Result<QString> converted =
                        Conversions::Convert(entry, QLatin1String(amount), reader, u'.');
                    const QString where =
                        d.usd + u' ' + QString::fromUtf16(entry.text) + u' ' + amount;
                    QVERIFY2(converted.ok(), qPrintable(where));
                    // Through the euro: divided by the rate of the source and multiplied by that
                    // of the target. For "€ to $" that is amount * u / 1.
                    const mpq_class exactResult =
                        exact(QLatin1String(amount)) * perEuro.at(sides[1]) / perEuro.at(sides[0]);
                    // Ten digits leave a rate off by at most 5 parts in ten billion. On 1.5
                    // million yen, roughly what 10,000 pounds give, that is less than a tenth of a
                    // cent, so most of the tolerance is left for the conversion's own rounding.
                    QVERIFY2(abs(exact(converted.value) - exactResult) <= mpq_class(1, 100),
                             qPrintable(where + u' ' + converted.value));
                }
            }
            // Pins how many catalogue entries were tested. A changed sign or wording would
            // otherwise just be skipped above and go unnoticed.
            QCOMPARE(market, 18);
        }
    }

    void refused_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("message");
        QTest::addColumn<QString>("mentions"); // in the English text
        const QByteArray daily = dataFile("eurofxref-daily-2021-03-30.xml");
        // Rows name the message and a piece of its English text, so a refusal for the wrong reason
        // fails as well.
        QTest::newRow("cut in the middle")
            << daily.left(daily.size() / 2) << int(Message::RatesNotXml) << "line";
        // Every rate has been seen by the cut, but a file that is not well-formed to its end is
        // refused as a whole.
        QTest::newRow("cut after all its rates") << daily.left(daily.indexOf("</gesmes:Envelope>"))
                                                 << int(Message::RatesNotXml) << "line";
        QTest::newRow("html page")
            << QByteArray("<!DOCTYPE html>\n<html><head><title>Not Found</title></head>"
                          "<body><h1>Not Found</h1></body></html>\n")
            << int(Message::RatesNotEcb) << "European Central Bank";
        // The attribute without quotes breaks the XML rules, yet the user is told that this is no
        // file of the bank, as for a well-formed page.
        QTest::newRow("html that is not well-formed XML")
            << QByteArray("<html><head><meta charset=utf-8></head><body>Error</body></html>")
            << int(Message::RatesNotEcb) << "European Central Bank";
        // Empty content counts as a file without rates and not as broken XML, the same message as
        // for an ini file that has none.
        QTest::newRow("empty") << QByteArray() << int(Message::RatesNone) << "rates.xml";
        QTest::newRow("blanks only")
            << QByteArray(" \r\n\t\n") << int(Message::RatesNone) << "none of the fifteen";
        QTest::newRow("no namespace")
            << QByteArray("<Envelope><Cube>" + day("2021-03-30", FourRates) + "</Cube></Envelope>")
            << int(Message::RatesNotEcb) << "European Central Bank";
        QTest::newRow("root of another name")
            << QByteArray("<gesmes:Message xmlns:gesmes=\"http://www.gesmes.org/xml/2002-08-01\" "
                          "xmlns=\"http://www.ecb.int/vocabulary/2002-08-01/eurofxref\"><Cube>" +
                          day("2021-03-30", FourRates) + "</Cube></gesmes:Message>")
            << int(Message::RatesNotEcb) << "European Central Bank";
        // The root is accepted here, but the cubes have no namespace and so do not count as days.
        QTest::newRow("cubes outside the rates namespace")
            << QByteArray("<gesmes:Envelope xmlns:gesmes=\"http://www.gesmes.org/xml/2002-08-01\">"
                          "<Cube>" +
                          day("2021-03-30", FourRates) + "</Cube></gesmes:Envelope>")
            << int(Message::RatesNoDay) << "no day";
        // The rates stand directly in the outer Cube, which carries no date.
        QTest::newRow("no day") << envelope(FourRates) << int(Message::RatesNoDay) << "no day";
        QTest::newRow("a day without rates")
            << envelope(day("2021-03-30", "")) << int(Message::RatesCurrencyMissing)
            << "no rate for USD on 2021-03-30";
        QTest::newRow("no CAD") << envelope(day("2021-03-30", rate("USD", "1.1") +
                                                                  rate("JPY", "130") +
                                                                  rate("GBP", "0.85")))
                                << int(Message::RatesCurrencyMissing) << "CAD";
        // The newest day alone counts: its missing currency is not filled in from an older day,
        // which would mix two dates.
        QTest::newRow("newest day without CAD, an older one with it")
            << envelope(
                   day("2021-03-29", FourRates) +
                   day("2021-03-30", rate("USD", "1.1") + rate("JPY", "130") + rate("GBP", "0.85")))
            << int(Message::RatesCurrencyMissing) << "CAD on 2021-03-30";
        // Has the form of a date, but February has no 30th day.
        QTest::newRow("day that is not a date")
            << envelope(day("2021-02-30", FourRates)) << int(Message::RatesBadDay) << "2021-02-30";
        // The XML figures have to be plain decimals with a point, whatever separator the caller
        // asks for. The last text consists of Arabic-Indic digits, which are digits to Unicode but
        // not accepted here.
        for (const char* bad : {"nan", "inf", "NaN", "1e3", "1E-2", "-1.1", "+1.1", "0", "0.0000",
                                "1,1", "", " 1.1", "1.", ".5", "0x10", "1 000", "١٫١"}) {
            QTest::addRow("USD rate \"%s\"", bad)
                << envelope(day("2021-03-30", rate("USD", bad) + rate("JPY", "130") +
                                                  rate("GBP", "0.85") + rate("CAD", "1.5")))
                << int(Message::RatesBadRate) << u"rate for USD on 2021-03-30"_qs;
        }
        // A currency that is listed without a figure gets the message for a bad rate, not the one
        // for a missing currency.
        QTest::newRow("rate attribute missing")
            << envelope(day("2021-03-30", "<Cube currency=\"JPY\"/>" + rate("USD", "1.1") +
                                              rate("GBP", "0.85") + rate("CAD", "1.5")))
            << int(Message::RatesBadRate) << "JPY";
        // Each entity repeats the one before it ten times, so the last stands for ten thousand
        // copies of the first. The envelope and the rates are otherwise complete, so the refusal
        // is due to the expansion.
        QTest::newRow("entities past the expansion limit")
            << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE gesmes:Envelope [\n"
                          "<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">\n"
                          "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n"
                          "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n"
                          "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">\n"
                          "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">\n"
                          "]>\n<gesmes:Envelope "
                          "xmlns:gesmes=\"http://www.gesmes.org/xml/2002-08-01\" "
                          "xmlns=\"http://www.ecb.int/vocabulary/2002-08-01/eurofxref\">"
                          "<gesmes:subject>&e;</gesmes:subject><Cube>" +
                          day("2021-03-30", FourRates) + "</Cube></gesmes:Envelope>")
            << int(Message::RatesNotXml) << "line";
        QTest::newRow("ini without rates")
            << QByteArray("[Langue]\r\nValue=A\r\n") << int(Message::RatesNone) << "rates.xml";
        // The text has to lead the user to the entry: key, section, file and the value as written.
        QTest::newRow("ini, rate not a number")
            << QByteArray("[Money]\r\nEuro=1\r\nYen=abc\r\n") << int(Message::RatesBadValue)
            << "rate Yen in section [Money] of rates.xml is not a positive number: \"abc\"";
        QTest::newRow("ini, negative rate")
            << QByteArray("[DMoney]\nLivreEn=-0.8\n") << int(Message::RatesBadValue) << "LivreEn";
        QTest::newRow("ini, zero") << QByteArray("[YenMoney]\nDollarsCa=0\n")
                                   << int(Message::RatesBadValue) << "DollarsCa";
        QTest::newRow("ini, nan") << QByteArray("[Money]\nDollarsUS=nan\n")
                                  << int(Message::RatesBadValue) << "nan";
        // An exponent is allowed in an ini file, as a row of moneyIniFiles_data() shows, but this
        // number is too large for a double and becomes infinite.
        QTest::newRow("ini, infinite")
            << QByteArray("[Money]\nDollarsUS=1e999\n") << int(Message::RatesBadValue) << "1e999";
    }

    void refused()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, message);
        QFETCH(QString, mentions);
        // The separator shapes the output and must have no influence on what is refused.
        for (const char16_t separator : {u'.', u','}) {
            const Result<ReferenceRates> read =
                ReadReferenceRates(content, QStringLiteral("rates.xml"), separator);
            QVERIFY(!read.ok());
            QCOMPARE(int(read.error.id), message);
            QVERIFY2(read.error.text('B').contains(mentions), qPrintable(read.error.text('B')));
            QVERIFY(!read.error.text('C').isEmpty());
            // Nothing read before the error may be left in the result: all fifteen entries are
            // absent, even if only the last currency was bad.
            QCOMPARE(texts(read.value.values), QStringList(15, QStringLiteral("-")));
        }
    }

    void moneyIniFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QDate>("date");
        // Fifteen absent entries, the form texts() gives an empty grid. The rows below fill in the
        // few they expect.
        QStringList none(15, QStringLiteral("-"));
        // The sections and keys stand in the order of the grid, so the expected list below matches
        // it line by line.
        const QByteArray published = "[Money]\r\nDollarsUS=0.9161704077\r\nLivreEn=0.87608\r\n"
                                     "Yen=143.70\r\nDollarsCa=1.4705\r\nEuro=1\r\n"
                                     "[DMoney]\r\nDollarsUS=1\r\nLivreEn=0.8026385708\r\n"
                                     "Yen=131.6536876\r\nDollarsCa=1.347228585\r\n"
                                     "Euro=0.9161704077\r\n"
                                     "[YenMoney]\r\nDollarsUS=0.007595685456\r\n"
                                     "LivreEn=0.006096590118\r\nYen=1\r\n"
                                     "DollarsCa=0.01023312457\r\nEuro=0.006958942241\r\n";
        const QStringList publishedValues{"0.9161704077",
                                          "0.87608",
                                          "143.70",
                                          "1.4705",
                                          "1",
                                          "1",
                                          "0.8026385708",
                                          "131.6536876",
                                          "1.347228585",
                                          "0.9161704077",
                                          "0.007595685456",
                                          "0.006096590118",
                                          "1",
                                          "0.01023312457",
                                          "0.006958942241"};
        QTest::newRow("all fifteen, point to comma")
            << published << QChar(u',') << withSeparator(publishedValues, u',') << QDate();
        QTest::newRow("all fifteen, point kept")
            << published << QChar(u'.') << publishedValues << QDate();
        QStringList yen = none;
        // Index 2 is the third key, Yen, of the first section, Money.
        yen[2] = QStringLiteral("157.35");
        // The file's own separator does not matter: a comma is read and written again as the point
        // that was asked for.
        QTest::newRow("saved under German, read with a point")
            << QByteArray("[Money]\r\nYen=157,35\r\n") << QChar(u'.') << yen << QDate();
        QTest::newRow("names in any case, byte-order mark, blanks")
            << QByteArray("\xef\xbb\xbf[MONEY]\nyEN =  157.35 \n") << QChar(u'.') << yen << QDate();
        // A number with an exponent is accepted and brought into plain form: 1.5735E2 becomes
        // 157.35.
        QTest::newRow("other number form of the locale")
            << QByteArray("[Money]\nYen=1.5735E2\n") << QChar(u'.') << yen << QDate();
        QStringList two = none;
        // Index 10 is 2 * 5 + 0, the dollar in YenMoney, and index 4 is the euro in Money. The key
        // without a value counts as absent and not as an error, and the unknown section is passed
        // over.
        two[10] = QStringLiteral("0,0076");
        two[4] = QStringLiteral("1");
        QTest::newRow("sections of any case, keys missing")
            << QByteArray("[yenmoney]\nDOLLARSUS=0.0076\nEuro=\n[Money]\nEuro=1\n[Other]\nYen=2\n")
            << QChar(u',') << two << QDate();
        // The date is found within the comment, behind other text.
        QTest::newRow("date of the first comment line")
            << QByteArray("; https://example.org/eurofxref-daily.xml, 2023-04-06\n[Money]\n"
                          "Yen=157.35\n")
            << QChar(u'.') << yen << QDate(2023, 4, 6);
        QTest::newRow("comment without a date")
            << QByteArray("; rates of the day\n[Money]\nYen=157.35\n") << QChar(u'.') << yen
            << QDate();
    }

    void moneyIniFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(QChar, separator);
        QFETCH(QStringList, values);
        QFETCH(QDate, date);
        const Result<ReferenceRates> read =
            ReadReferenceRates(content, QStringLiteral("Money.ini"), separator.unicode());
        QVERIFY2(read.ok(), qPrintable(read.error.text('B')));
        QCOMPARE(read.value.source, QStringLiteral("Money.ini"));
        QCOMPARE(texts(read.value.values), values);
        // For a file without a date this compares two null dates, which stale_data() shows are not
        // reported as old.
        QCOMPARE(read.value.date, date);
    }

    void files_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content"); // null: none written
        QTest::addColumn<QString>("failure");    // empty: read
        const QByteArray daily = dataFile("eurofxref-daily-2021-03-30.xml");
        QTest::newRow("daily file") << "daily.xml" << daily << "";
        // The full history is several MiB.
        QByteArray large = daily;
        // An XML comment makes the file three times as large as a download may be without changing
        // its rates. That limit must not apply to files on disk.
        large.insert(daily.indexOf("<Cube>"),
                     "<!--" + QByteArray(ReferenceRatesDownloadMaxSize * 3, 'x') + "-->");
        QTest::newRow("larger than a download") << "hist.xml" << large << "";
        // One byte above the limit for files. The content is blanks, so if the size went unnoticed
        // the message would be a different one.
        QTest::newRow("too large")
            << "huge.xml" << QByteArray(ReferenceRatesFileMaxSize + 1, ' ') << "File too large";
        QTest::newRow("missing") << "missing.xml" << QByteArray() << "No such file";
        // The dot makes the path lead to the temporary folder itself.
        QTest::newRow("folder") << "." << QByteArray() << "Is a directory";
    }

    void files()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, failure);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        // Nothing is written for null content, which leaves the path missing or a folder.
        if (!content.isNull())
            QVERIFY(PlumoTest::store(path, content));
        const Result<ReferenceRates> read = ReadReferenceRatesFile(path, u',');
        if (failure.isEmpty()) {
            QVERIFY2(read.ok(), qPrintable(read.error.text('B')));
            QCOMPARE(read.value.source, path);
            // Index 1 is the published figure for the pound, here with the comma that was asked
            // for.
            QCOMPARE(read.value.values[1], QStringLiteral("0,85378"));
        } else {
            QVERIFY(!read.ok());
            // One message covers the different reasons; the reason itself and the path have to
            // appear in its text.
            QCOMPARE(read.error.id, Message::CannotRead);
            QVERIFY2(read.error.text('B').contains(path), qPrintable(read.error.text('B')));
            QVERIFY2(read.error.text('B').contains(failure), qPrintable(read.error.text('B')));
        }
    }

    void stale_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("stale");
        QTest::newRow("no date") << QDate() << false;
        QTest::newRow("same day") << QDate(2023, 4, 6) << false;
        // From 30 March to 6 April is seven days and still counts as current; one day more does
        // not.
        QTest::newRow("seven days") << QDate(2023, 3, 30) << false;
        QTest::newRow("eight days") << QDate(2023, 3, 29) << true;
        QTest::newRow("a year") << QDate(2022, 4, 6) << true;
    }

    void stale()
    {
        QFETCH(QDate, date);
        QFETCH(bool, stale);
        // The current day is passed in, so the result does not depend on the day the test runs.
        QCOMPARE(ReferenceRatesStale({QString(), date, {}}, QDate(2023, 4, 6)), stale);
    }
};

QTEST_GUILESS_MAIN(TestReferenceRates)
#include "TestReferenceRates.moc"
