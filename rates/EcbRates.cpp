#include "rates/EcbRates.h"

#include "rates/DecimalQuotient.h"

#include <QMap>
#include <QXmlStreamReader>

namespace Trelk {

namespace {

const QString GesmesNamespace = QStringLiteral("http://www.gesmes.org/xml/2002-08-01");
const QString RatesNamespace = QStringLiteral("http://www.ecb.int/vocabulary/2002-08-01/eurofxref");

constexpr int Significant = 10;

QString withSeparator(const QString& plain, char16_t decimalSeparator)
{
    QString text = plain;
    text.replace(u'.', QChar(decimalSeparator));
    return text;
}

QString quotient(const QString& numerator, const QString& denominator, char16_t separator)
{
    const std::string q =
        DecimalQuotient(numerator.toStdString(), denominator.toStdString(), Significant);
    return withSeparator(QString::fromStdString(q), separator);
}

} // namespace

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
    if (xml.name() != u"Envelope" || xml.namespaceUri() != GesmesNamespace)
        return R::failure({Message::RatesNotEcb, {source}});

    // The days may come in any order: the newest one counts, with whatever currencies it
    // lists.
    QDate newest;
    QMap<QString, QString> newestRates;
    QDate day;
    int dayDepth = -1;
    int depth = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            ++depth;
            if (xml.name() != u"Cube" || xml.namespaceUri() != RatesNamespace)
                break;
            const QXmlStreamAttributes attributes = xml.attributes();
            if (attributes.hasAttribute(QLatin1String("time"))) {
                const QString time = attributes.value(QLatin1String("time")).toString();
                day = QDate::fromString(time, Qt::ISODate);
                if (!day.isValid())
                    return R::failure({Message::RatesBadDay, {source, time}});
                dayDepth = depth;
                if (!newest.isValid() || day > newest) {
                    newest = day;
                    newestRates.clear();
                }
            } else if (dayDepth >= 0 && day == newest &&
                       attributes.hasAttribute(QLatin1String("currency"))) {
                newestRates.insert(attributes.value(QLatin1String("currency")).toString(),
                                   attributes.value(QLatin1String("rate")).toString());
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            if (depth == dayDepth)
                dayDepth = -1;
            --depth;
            break;
        default:
            break;
        }
    }
    if (xml.hasError())
        return R::failure({Message::RatesNotXml, {source, QString::number(xml.lineNumber())}});
    if (!newest.isValid())
        return R::failure({Message::RatesNoDay, {source}});

    const QString dayText = newest.toString(Qt::ISODate);
    EuroFigures figures;
    const std::array<std::pair<const char*, QString*>, 4> wanted{{
        {"USD", &figures.usd},
        {"JPY", &figures.jpy},
        {"GBP", &figures.gbp},
        {"CAD", &figures.cad},
    }};
    for (const auto& [currency, figure] : wanted) {
        const auto found = newestRates.constFind(QLatin1String(currency));
        if (found == newestRates.cend())
            return R::failure(
                {Message::RatesCurrencyMissing, {source, QString::fromLatin1(currency), dayText}});
        if (!IsPlainDecimal(found->toStdString()))
            return R::failure(
                {Message::RatesBadRate, {source, QString::fromLatin1(currency), dayText, *found}});
        *figure = *found;
    }
    return R::success({source, newest, DeriveGridRates(figures, decimalSeparator)});
}

} // namespace Trelk
