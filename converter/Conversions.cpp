#include "converter/Conversions.h"

#include "converter/CentsFormat.h"
#include "engine/NumberText.h"
#include "settings/LireMoneyINI.h"
#include "settings/RateGrid.h"

#include <QRegularExpression>
#include <array>
#include <cmath>

namespace Trelk::Conversions {

namespace {

// A factor is a built-in constant, or the value of a Money.ini key when `section` is set.
struct Factor
{
    double constant = 0.0;
    // A null section marks the constant as the factor to use. When a section is set, compute
    // replaces the constant, which is then 0, with the rate it reads.
    const char16_t* section = nullptr;
    const char16_t* key = nullptr;
};

struct Formula
{
    enum Kind
    {
        // None is the default kind, so an empty Formula{} can fill a selector's slot that has no
        // conversion.
        None,
        Multiply,
        Divide
    };
    Kind kind = None;
    Factor factor;
};

using FormulaTable = std::array<Formula, 6>; // by selector 1 to 6

// The overloads with one argument leave the section null and those with two set it. That alone
// decides whether a formula needs the rate reader.
constexpr Formula times(double c)
{
    return {Formula::Multiply, {c}};
}
constexpr Formula over(double c)
{
    return {Formula::Divide, {c}};
}
constexpr Formula times(const char16_t* section, const char16_t* key)
{
    return {Formula::Multiply, {0.0, section, key}};
}
constexpr Formula over(const char16_t* section, const char16_t* key)
{
    return {Formula::Divide, {0.0, section, key}};
}

// Units of the former national currencies per euro.
constexpr double franc = 6.55957;
constexpr double belgianFranc = 40.3399; // also the Luxembourg franc
constexpr double mark = 1.95583;
constexpr double peseta = 166.386;
constexpr double lira = 1936.27;

// Odd selectors multiply, from euros to the national currency, and even ones divide, back to
// euros. For 10, selector 1 gives 65.5957, rounded to 65.60, and selector 2 gives 1.52449, rounded
// to 1.52.
constexpr FormulaTable mcoFormulas{
    times(franc), over(franc), times(belgianFranc), over(belgianFranc), times(mark), over(mark),
};
// [Money] DollarsUs counts euros per dollar, the other way round from its neighbours.
constexpr FormulaTable mco2Formulas{
    times(u"Money", u"Yen"),       over(u"Money", u"Yen"),      over(u"Money", u"DollarsUs"),
    times(u"Money", u"DollarsUs"), times(u"Money", u"LivreEn"), over(u"Money", u"LivreEn"),
};
// Selectors 1 to 4 use constants and work without Money.ini; only 5 and 6 read a rate, so only
// they can fail because of one.
constexpr FormulaTable mco3Formulas{
    times(peseta),
    over(peseta),
    times(lira),
    over(lira),
    times(u"Money", u"DollarsCa"),
    over(u"Money", u"DollarsCa"),
};
// The position in the table is the selector, so reordering the rows changes what a catalogue entry
// computes. The empty last slot makes selector 6 give 0.
constexpr FormulaTable mco4Formulas{
    times(u"YenMoney", u"DollarsUs"), times(u"YenMoney", u"DollarsCa"),
    over(u"YenMoney", u"DollarsCa"),  times(u"YenMoney", u"LivreEn"),
    over(u"YenMoney", u"LivreEn"),    Formula{},
};
// Selectors 2 and 5 convert between the dollar and the Canadian dollar with the
// [DMoney] DollarsCa rate, like every other conversion from or to a section's base.
constexpr FormulaTable mco5Formulas{
    times(u"DMoney", u"Yen"),    times(u"DMoney", u"DollarsCa"), times(u"DMoney", u"LivreEn"),
    over(u"DMoney", u"LivreEn"), over(u"DMoney", u"DollarsCa"),  Formula{},
};

// Exact factors: a mile is 1.609344 km, an inch 2.54 cm, 0 °C is 273.15 K.
constexpr double kmPerMile = 1.609344;
constexpr double cmPerInch = 2.54;
constexpr double kelvinOffset = 273.15;

// The selector is compared for exact equality with 1 to 6.
std::optional<std::size_t> selectorIndex(double selector)
{
    // Selector 3 gives index 2. A fraction such as 2.5, a number outside 1 to 6 and NaN equal none
    // of the six values, so they give no index; a cast to an integer would turn 2.5 into a valid
    // selector.
    for (std::size_t i = 0; i < 6; ++i)
        if (selector == static_cast<double>(i + 1))
            return i;
    return std::nullopt;
}

QString separatorText(char16_t decimalSeparator)
{
    return QString(QChar(decimalSeparator));
}

// Where the settings panel edits a Money.ini entry: its row and column.
QString rowLabel(const QString& key)
{
    // RateKeys and RateRowCaptions are read with the same index, so their entries must stay in the
    // same order. A key that is not found gets the label after the loop.
    for (std::size_t i = 0; i < RateKeys.size(); ++i)
        if (key.compare(QStringView(RateKeys[i]), Qt::CaseInsensitive) == 0)
            return QString::fromUtf16(RateRowCaptions[i]);
    return QStringLiteral("Canadian Dollars");
}

QString columnHeader(const QString& section)
{
    // The same pairing by index holds for RateSections and RateColumnHeaders; a section that is
    // not found gets the euro header.
    for (std::size_t i = 0; i < RateSections.size(); ++i)
        if (section.compare(QStringView(RateSections[i]), Qt::CaseInsensitive) == 0)
            return QString::fromUtf16(RateColumnHeaders[i]);
    return QStringLiteral("€");
}

// Every message the conversions give the user, with what fills its placeholders.
namespace message {

// A number written with the user's separator: 12.50 or 12,50.
QString example(char16_t decimalSeparator)
{
    return u"12"_qs + QChar(decimalSeparator) + u"50"_qs;
}

UserMessage noAmount(char16_t decimalSeparator)
{
    return {Message::NoAmount, {example(decimalSeparator)}};
}

UserMessage amountNotNumber(const QString& text, char16_t decimalSeparator)
{
    return {Message::AmountNotNumber,
            {text, separatorText(decimalSeparator), example(decimalSeparator)}};
}

UserMessage amountValueNotNumber()
{
    return {Message::AmountValueNotNumber, {}};
}

UserMessage amountTooLarge(const QString& text)
{
    return {Message::AmountTooLarge, {text}};
}

UserMessage resultTooLarge()
{
    return {Message::ResultTooLarge, {}};
}

// The key and section of a rate, then its row and column on the "Option" page.
using Arguments = QList<MessageArgument>;

// The key comes first in the list although it is the second parameter. The rate messages put this
// list before their other arguments.
Arguments rateWhere(const QString& section, const QString& key)
{
    return {key, section};
}

Arguments ratePlace(const QString& section, const QString& key)
{
    return {rowLabel(key), columnHeader(section)};
}

UserMessage rateMissing(const Arguments& where, const Arguments& place)
{
    return {Message::RateMissing, where + place};
}

UserMessage rateNotNumber(const Arguments& where, const QString& text, const Arguments& place,
                          char16_t decimalSeparator)
{
    // The arguments run key, section, text, row, column, separator. The rate's text stands between
    // the two lists, so where and place cannot be joined beforehand.
    return {Message::RateNotNumber,
            where + Arguments{text} + place + Arguments{separatorText(decimalSeparator)}};
}

UserMessage rateTooLarge(const Arguments& where, const QString& text, const Arguments& place)
{
    return {Message::RateTooLarge, where + Arguments{text} + place};
}

// For a rate of 0 used as divisor and for any negative rate alike.
UserMessage rateNotPositive(const Arguments& where, const QString& text, const Arguments& place)
{
    return {Message::RateNotPositive, where + Arguments{text} + place};
}

} // namespace message

// TextToNumber refuses a number too large for a double as it refuses a word. A text of the
// form it reads (blanks, sign, digits with one separator, exponent, blanks) can only have
// been refused for its size.
bool hasNumberForm(const QString& text, char16_t decimalSeparator)
{
    // Without the escape, a '.' separator would match any character in the pattern, and a text
    // such as 1x5 would count as a number that is too large.
    const QString separator = QRegularExpression::escape(separatorText(decimalSeparator));
    const QRegularExpression form(
        u"^ *[+-]?([0-9]+(%1[0-9]*)?|%1[0-9]+)([eE][+-]?[0-9]+)? *$"_qs.arg(separator));
    return form.match(text).hasMatch();
}

// The rate as a number, read afresh through `rates`.
Result<double> readRate(const Factor& factor, bool divisor, const RateReader& rates,
                        char16_t decimalSeparator)
{
    const QString section = QString::fromUtf16(factor.section);
    const QString key = QString::fromUtf16(factor.key);
    const message::Arguments where = message::rateWhere(section, key);
    const message::Arguments place = message::ratePlace(section, key);

    const QString text = rates(section, key);
    if (text.trimmed().isEmpty())
        return Result<double>::failure(message::rateMissing(where, place));
    const std::optional<double> rate = RateTextToNumber(text.toStdU16String(), decimalSeparator);
    if (!rate || !std::isfinite(*rate))
        return Result<double>::failure(
            hasNumberForm(text, decimalSeparator)
                ? message::rateTooLarge(where, text, place)
                : message::rateNotNumber(where, text, place, decimalSeparator));
    if (*rate < 0.0 || (divisor && *rate == 0.0))
        return Result<double>::failure(message::rateNotPositive(where, text, place));
    return Result<double>::success(*rate);
}

// The unrounded value of formula `selector` of `table`; 0 for a selector with no formula.
Result<double> compute(const FormulaTable& table, double selector, double amount,
                       const RateReader& rates, char16_t decimalSeparator)
{
    const std::optional<std::size_t> index = selectorIndex(selector);
    if (!index || table[*index].kind == Formula::None)
        return Result<double>::success(0.0);
    const Formula& formula = table[*index];
    const bool divide = formula.kind == Formula::Divide;
    double factor = formula.factor.constant;
    if (formula.factor.section) {
        Result<double> rate = readRate(formula.factor, divide, rates, decimalSeparator);
        if (!rate.ok())
            return rate;
        factor = rate.value;
    }
    return Result<double>::success(divide ? amount / factor : amount * factor);
}

Result<double> computeCents(const FormulaTable& table, double selector, double amount,
                            const RateReader& rates, char16_t decimalSeparator)
{
    Result<double> result = compute(table, selector, amount, rates, decimalSeparator);
    if (!result.ok())
        return result;
    const std::optional<double> rounded = RoundToCents(result.value);
    if (!rounded)
        return Result<double>::failure(message::resultTooLarge());
    return Result<double>::success(*rounded);
}

Result<double> unrounded(double value)
{
    if (!std::isfinite(value))
        return Result<double>::failure(message::resultTooLarge());
    return Result<double>::success(value);
}

// A variant argument as a number: numbers as they are, texts in the locale's form.
std::optional<double> variantNumber(const QVariant& v, char16_t decimalSeparator)
{
    // The type is checked first because QVariant would also convert other types, such as bool, to
    // a number. Types not listed here count as no number.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return v.toDouble();
    case QMetaType::QString:
        return TextToNumber(v.toString().toStdU16String(), decimalSeparator);
    default:
        return std::nullopt;
    }
}

// Fixed rates only: Mco reads no rate, so it needs no reader.
const RateReader noRates = [](const QString&, const QString&) { return QString(); };

} // namespace

RateReader MoneyIniRates()
{
    return [](const QString& section, const QString& key) { return LireMoneyINI(section, key); };
}

Result<double> ReadAmount(const QString& text, char16_t decimalSeparator)
{
    if (text.trimmed().isEmpty())
        return Result<double>::failure(message::noAmount(decimalSeparator));
    const std::optional<double> amount = TextToNumber(text.toStdU16String(), decimalSeparator);
    if (!amount || !std::isfinite(*amount))
        return Result<double>::failure(hasNumberForm(text, decimalSeparator)
                                           ? message::amountTooLarge(text)
                                           : message::amountNotNumber(text, decimalSeparator));
    return Result<double>::success(*amount);
}

Result<double> Mco(double vlc, double Y)
{
    return computeCents(mcoFormulas, vlc, Y, noRates, u'.');
}

Result<QString> Mco2(const QVariant& vlc, const QVariant& Y, const RateReader& rates,
                     char16_t decimalSeparator)
{
    const std::optional<double> selector = variantNumber(vlc, decimalSeparator);
    if (!selector || !selectorIndex(*selector))
        return Result<QString>::success(QString());

    double amount = 0.0;
    if (Y.typeId() == QMetaType::QString) {
        const Result<double> read = ReadAmount(Y.toString(), decimalSeparator);
        if (!read.ok())
            return Result<QString>::failure(read.error);
        amount = read.value;
    } else {
        const std::optional<double> number = variantNumber(Y, decimalSeparator);
        if (!number)
            return Result<QString>::failure(message::amountValueNotNumber());
        amount = *number;
    }

    const Result<double> result = compute(mco2Formulas, *selector, amount, rates, decimalSeparator);
    if (!result.ok())
        return Result<QString>::failure(result.error);
    const std::optional<std::u16string> text = FormatCents(result.value, decimalSeparator);
    if (!text || !RoundToCents(result.value))
        return Result<QString>::failure(message::resultTooLarge());
    return Result<QString>::success(QString::fromStdU16String(*text));
}

Result<double> Mco3(double vlc, double Y, const RateReader& rates, char16_t decimalSeparator)
{
    return computeCents(mco3Formulas, vlc, Y, rates, decimalSeparator);
}

Result<double> Mco4(double vlc, double Y, const RateReader& rates, char16_t decimalSeparator)
{
    return computeCents(mco4Formulas, vlc, Y, rates, decimalSeparator);
}

Result<double> Mco5(double vlc, double Y, const RateReader& rates, char16_t decimalSeparator)
{
    return computeCents(mco5Formulas, vlc, Y, rates, decimalSeparator);
}

// The Fahrenheit factor is formed first and then multiplied.
Result<double> Mcn(double Vld, double W)
{
    switch (selectorIndex(Vld).value_or(6)) {
    case 0:
        return unrounded((W - 32) * (5.0 / 9.0));
    case 1:
        return unrounded((9.0 / 5.0) * W + 32);
    case 2:
        return unrounded(W / kmPerMile);
    case 3:
        return unrounded(W * kmPerMile);
    case 4:
        return unrounded(W / cmPerInch);
    case 5:
        return unrounded(W * cmPerInch);
    default:
        return Result<double>::success(0.0);
    }
}

Result<double> Mcn2(double Vld, double W)
{
    switch (selectorIndex(Vld).value_or(6)) {
    case 0:
        return unrounded(W + kelvinOffset);
    case 1:
        return unrounded(W - kelvinOffset);
    case 2:
        return unrounded((W - 32) * (5.0 / 9.0) + kelvinOffset);
    case 3:
        return unrounded((W - kelvinOffset) * (9.0 / 5.0) + 32);
    default:
        return Result<double>::success(0.0);
    }
}

Result<QString> Convert(const CatalogueEntry& entry, const QString& amountText,
                        const RateReader& rates, char16_t decimalSeparator)
{
    const auto selector = static_cast<double>(entry.selector);
    if (entry.operation == Operation::Mco2)
        return Mco2(entry.selector, amountText, rates, decimalSeparator);

    const Result<double> amount = ReadAmount(amountText, decimalSeparator);
    if (!amount.ok())
        return Result<QString>::failure(amount.error);
    Result<double> result;
    switch (entry.operation) {
    case Operation::Mco:
        result = Mco(selector, amount.value);
        break;
    case Operation::Mco3:
        result = Mco3(selector, amount.value, rates, decimalSeparator);
        break;
    case Operation::Mco4:
        result = Mco4(selector, amount.value, rates, decimalSeparator);
        break;
    case Operation::Mco5:
        result = Mco5(selector, amount.value, rates, decimalSeparator);
        break;
    case Operation::Mcn:
        result = Mcn(selector, amount.value);
        break;
    case Operation::Mcn2:
        result = Mcn2(selector, amount.value);
        break;
    case Operation::Mco2:
        break;
    }
    if (!result.ok())
        return Result<QString>::failure(result.error);
    // + 0.0 turns a negative zero into zero, which has no minus sign.
    return Result<QString>::success(
        QString::fromStdU16String(NumberToText(result.value + 0.0, decimalSeparator)));
}

} // namespace Trelk::Conversions
