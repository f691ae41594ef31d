/*
 * Turns an XML document of rates against the euro into the fifteen texts of the rate grid.
 * ReadEcbRates checks the root element, has readNewestDay collect the newest day's figures, then
 * picks out and checks four currencies for DeriveGridRates. Figures stay decimal text throughout,
 * so published digits reach the grid unrounded and only quotients are rounded. A failure at any
 * step returns at once with a message that carries the source, so no partly filled grid comes out.
 */
#include "rates/EcbRates.h"

#include "rates/DecimalQuotient.h"

#include <QMap>
#include <QXmlStreamReader>

namespace Trelk {

namespace {

const QString GesmesNamespace = QStringLiteral("http://www.gesmes.org/xml/2002-08-01");
const QString RatesNamespace = QStringLiteral("http://www.ecb.int/vocabulary/2002-08-01/eurofxref");

// Counts significant digits, not decimal places, so small rates keep their precision: 1 / 300
// gives 0.003333333333.
constexpr int Significant = 10;

QString withSeparator(const QString& plain, char16_t decimalSeparator)
{
    QString text = plain;
    text.replace(u'.', QChar(decimalSeparator));
    return text;
}

// The division reads and writes '.' only, so the separator is swapped in afterwards. An operand
// that is not a plain decimal would give an empty text.
QString quotient(const QString& numerator, const QString& denominator, char16_t separator)
{
    const std::string q =
        DecimalQuotient(numerator.toStdString(), denominator.toStdString(), Significant);
    return withSeparator(QString::fromStdString(q), separator);
}

} // namespace

// Fills the boxes in grid order, five for each column: amounts for one euro, for one dollar, then
// for one yen. Figures at 1.25 dollars and 160 yen for a euro give 0.8 in box 0 and 160 / 1.25 =
// 128 in box 7. The figures must be plain decimals, which ReadEcbRates checks beforehand.
std::array<std::optional<QString>, 15> DeriveGridRates(const EuroFigures& f,
                                                       char16_t decimalSeparator)
{
    const QString one = QStringLiteral("1");
    const auto published = [&](const QString& figure) {
        return withSeparator(figure, decimalSeparator);
    };
    const auto over = [&](const QString& a, const QString& b) {
        return quotient(a, b, decimalSeparator);
    };
    // Rows: DollarsUS, LivreEn, Yen, DollarsCa, Euro. [Money] DollarsUS is euros for one
    // dollar: the converter divides by it.
    return {
        over(one, f.usd),
        published(f.gbp),
        published(f.jpy),
        published(f.cad),
        one,
        one,
        over(f.gbp, f.usd),
        over(f.jpy, f.usd),
        over(f.cad, f.usd),
        over(one, f.usd),
        over(f.usd, f.jpy),
        over(f.gbp, f.jpy),
        one,
        over(f.cad, f.jpy),
        over(one, f.jpy),
    };
}

namespace {

// The newest day of a file and the rates it lists, by currency.
struct NewestDay
{
    QDate day;
    QMap<QString, QString> rates;
};

// Reads the Cube elements after the envelope: the days may come in any order, and the
// newest one counts, with whatever currencies it lists.
Result<NewestDay> readNewestDay(QXmlStreamReader& xml, const QString& source)
{
    using R = Result<NewestDay>;
    NewestDay newest;
    QDate day;
    // The depth of the open day element, or -1 outside one. Depth counts from inside the envelope,
    // whose start tag the caller has already read.
    int dayDepth = -1;
    int depth = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            // Compared before the decrement, while depth still belongs to the closing element.
            // Without this reset, a currency element after the day's end would be counted into
            // that day.
            if (depth == dayDepth)
                dayDepth = -1;
            --depth;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        ++depth;
        if (xml.name() != u"Cube" || xml.namespaceUri() != RatesNamespace)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (attributes.hasAttribute(QLatin1String("time"))) {
            const QString time = attributes.value(QLatin1String("time")).toString();
            day = QDate::fromString(time, Qt::ISODate);
            if (!day.isValid())
                return R::failure({Message::RatesBadDay, {source, time}});
            dayDepth = depth;
            // A newer day discards what was gathered so far. An older one leaves it alone, and its
            // currencies fail the day comparison below. A repeat of the newest day adds to the
            // same map, where a later entry for a currency replaces the earlier one.
            if (!newest.day.isValid() || day > newest.day)
                newest = {day, {}};
        } else if (dayDepth >= 0 && day == newest.day &&
                   attributes.hasAttribute(QLatin1String("currency"))) {
            newest.rates.insert(attributes.value(QLatin1String("currency")).toString(),
                                attributes.value(QLatin1String("rate")).toString());
        }
    }
    // Checked before the result is used, since the loop also ends on an error: a document cut off
    // midway fails even if a full day was already read.
    if (xml.hasError())
        return R::failure({Message::RatesNotXml, {source, QString::number(xml.lineNumber())}});
    if (!newest.day.isValid())
        return R::failure({Message::RatesNoDay, {source}});
    return R::success(std::move(newest));
}

} // namespace

Result<ReferenceRates> ReadEcbRates(const QByteArray& content, const QString& source,
                                    char16_t decimalSeparator)
{
    using R = Result<ReferenceRates>;
    // Entity expansion keeps QXmlStreamReader's own limit.
    QXmlStreamReader xml(content);
    if (!xml.readNextStartElement()) {
        if (xml.hasError())
            return R::failure({Message::RatesNotXml, {source, QString::number(xml.lineNumber())}});
        return R::failure({Message::RatesNotEcb, {source}});
    }
    // The namespace has to match as well as the name, so an Envelope from another XML vocabulary
    // is refused.
    if (xml.name() != u"Envelope" || xml.namespaceUri() != GesmesNamespace)
        return R::failure({Message::RatesNotEcb, {source}});
    const Result<NewestDay> newest = readNewestDay(xml, source);
    if (!newest.ok())
        return R::failure(newest.error);

    const QString dayText = newest.value.day.toString(Qt::ISODate);
    EuroFigures figures;
    // Ties each currency code to the field it fills. The order decides which currency is reported
    // when several are missing or bad.
    const std::array<std::pair<const char*, QString*>, 4> wanted{{
        {"USD", &figures.usd},
        {"JPY", &figures.jpy},
        {"GBP", &figures.gbp},
        {"CAD", &figures.cad},
    }};
    for (const auto& [currency, figure] : wanted) {
        const auto found = newest.value.rates.constFind(QLatin1String(currency));
        // Only the newest day is searched; a currency it lacks is not filled in from an older day.
        if (found == newest.value.rates.cend())
            return R::failure(
                {Message::RatesCurrencyMissing, {source, QString::fromLatin1(currency), dayText}});
        // Also catches an element without a rate attribute, whose text is empty. Past this check
        // no quotient can come out empty.
        if (!IsPlainDecimal(found->toStdString()))
            return R::failure(
                {Message::RatesBadRate, {source, QString::fromLatin1(currency), dayText, *found}});
        *figure = *found;
    }
    return R::success({source, newest.value.day, DeriveGridRates(figures, decimalSeparator)});
}

} // namespace Trelk
