/*
 * Turns numbers into the text the calculator shows and reads such text back, with the decimal
 * separator passed in by the caller. Writing lets std::to_chars round to 15 or 7 significant
 * digits, and generalForm then lays those digits out. Reading goes in stages: scanNumber checks
 * the whole text and collects digits, counts and exponent, exactlyScaled settles short numbers
 * with one multiplication or division, and readByFromChars takes the rest. Text that is no number,
 * or a number too large for a double, gives an empty optional.
 */
#include "engine/NumberText.h"

#include "engine/DecimalForm.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace Trelk {

namespace {

constexpr double kE = 2.7182818284590452353602874713527;

// Writes the text of `scientific` (d.ddd...e±x, as std::to_chars gives it) in the general
// number form with `significant` digits and exponent form from 10^significant on.
std::u16string generalForm(const char* first, const char* last, int significant, char16_t sep)
{
    std::u16string out;
    const char* p = first;
    if (*p == '-') {
        out += u'-';
        ++p;
    }
    std::string digits;
    for (; p != last && *p != 'e'; ++p) {
        if (*p != '.')
            digits += *p;
    }
    // The exponent comes from text that is already rounded, so the choice of form below sees the
    // rounded number: 999999999999999.9 arrives as 1.00000000000000e+15 and is written 1E+15.
    const int exponent = std::atoi(std::string(p + 1, last).c_str());
    // Zeros that only fill up the precision go. Where they belong to a whole number, the last
    // branch puts them back: 1200 shrinks to "12" with exponent 3 and gets two zeros again.
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    auto appendAscii = [&out](std::string_view s) { out.append(s.begin(), s.end()); };
    if (exponent < -4 || exponent >= significant) {
        out += char16_t(digits[0]);
        if (digits.size() > 1) {
            out += sep;
            appendAscii(std::string_view(digits).substr(1));
        }
        out += u'E';
        out += exponent < 0 ? u'-' : u'+';
        std::string e = std::to_string(std::abs(exponent));
        if (e.size() < 2)
            e.insert(0, 1, '0');
        appendAscii(e);
    } else if (exponent < 0) {
        out += u'0';
        out += sep;
        // 0.00012 has exponent -4 and digits "12", so three zeros follow the separator before the
        // digits.
        out.append(std::size_t(-exponent - 1), u'0');
        appendAscii(digits);
    } else {
        const std::size_t whole = std::size_t(exponent) + 1;
        if (digits.size() <= whole) {
            appendAscii(digits);
            out.append(whole - digits.size(), u'0');
        } else {
            appendAscii(std::string_view(digits).substr(0, whole));
            out += sep;
            appendAscii(std::string_view(digits).substr(whole));
        }
    }
    return out;
}

} // namespace

std::u16string NumberToText(double value, char16_t decimalSeparator)
{
    // Minus zero also equals 0.0, so it is written without a sign. Infinities and NaN must not
    // reach generalForm, which expects digits and an exponent.
    if (value == 0.0 || !std::isfinite(value))
        return u"0";
    char buffer[64];
    // In scientific form the precision counts the digits after the point, so it must stay one
    // below the digit count given to generalForm.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    return generalForm(buffer, result.ptr, 15, decimalSeparator);
}

// Formats the float itself with 7 digits: 0.1f gives 0.1, while the same value widened to double
// and written with 15 digits would show 0.100000001490116.
std::u16string SingleToText(float value, char16_t decimalSeparator)
{
    if (value == 0.0f || !std::isfinite(value))
        return u"0";
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 6);
    return generalForm(buffer, result.ptr, 7, decimalSeparator);
}

std::u16string ValueToText(const Value& value, char16_t decimalSeparator)
{
    switch (value.kind) {
    case Value::Kind::Text:
        return value.text;
    case Value::Kind::Integer: {
        const std::string digits = std::to_string(value.integer);
        return std::u16string(digits.begin(), digits.end());
    }
    case Value::Kind::Single:
        return SingleToText(value.single, decimalSeparator);
    case Value::Kind::Double:
        break;
    }
    return NumberToText(value.number, decimalSeparator);
}

// The magnitude test must come before the cast to a 64-bit integer, because casting a NaN or a
// double beyond that range is undefined. When NearestDouble gives no value, the result is an
// infinity with the sign of x.
double RoundToShown(double x)
{
    // Whole numbers below 10^15, zero among them, are their own forms.
    if ((std::fabs(x) < 1e15 && double(std::int64_t(x)) == x) || !std::isfinite(x))
        return x;
    DecimalForm form;
    FormOf(x, form);
    return NearestDouble(form).value_or(x < 0 ? -HUGE_VAL : HUGE_VAL);
}

namespace {

// What the regional conversion reads of a number: blanks, sign, digits with at most one
// separator, exponent, blanks.
struct ScannedNumber
{
    bool negative = false;
    // The digits and separator, as positions in the text.
    std::size_t digitsBegin = 0;
    std::size_t digitsEnd = 0;
    // Goes on counting past 15, so a larger count tells that mantissa lacks some digits.
    int significantDigits = 0;
    // The first 15 significant digits, which fit a double exactly.
    std::uint64_t mantissa = 0;
    // Includes zeros right after the separator: 0,0125 has 4 fraction digits and mantissa 125.
    int fractionDigits = 0;
    long long exponent = 0;
};

// The text must be used up to its last character, or there is no number. The separator may stand
// first or last (",5" and "5," are read), but at least one digit is required.
std::optional<ScannedNumber> scanNumber(std::u16string_view text, char16_t decimalSeparator)
{
    ScannedNumber number;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        number.negative = text[i] == u'-';
        ++i;
    }
    number.digitsBegin = i;
    bool seenSeparator = false;
    int digitCount = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i];
        if (c >= u'0' && c <= u'9') {
            ++digitCount;
            if (number.significantDigits > 0 || c != u'0') {
                ++number.significantDigits;
                if (number.significantDigits <= 15)
                    number.mantissa = number.mantissa * 10 + std::uint64_t(c - u'0');
            }
            if (seenSeparator)
                ++number.fractionDigits;
        } else if (c == decimalSeparator && !seenSeparator) {
            seenSeparator = true;
        } else {
            // A second separator ends the digits too; it is then left over, and the check at the
            // end refuses the text.
            break;
        }
    }
    number.digitsEnd = i;
    if (digitCount == 0)
        return std::nullopt;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) {
            negativeExponent = text[i] == u'-';
            ++i;
        }
        const std::size_t start = i;
        for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
            // Later exponent digits are consumed but not added, which keeps the value below 10^10
            // and free of overflow however many there are.
            if (number.exponent < 1000000000)
                number.exponent = number.exponent * 10 + (text[i] - u'0');
        }
        // An "e" without digits, as in "1e" or "1e+", makes the whole text invalid instead of
        // being ignored.
        if (i == start)
            return std::nullopt;
        if (negativeExponent)
            number.exponent = -number.exponent;
    }
    while (i < n && text[i] == u' ')
        ++i;
    if (i != n)
        return std::nullopt;
    return number;
}

// Up to 15 digits times a power of ten up to 1e22 are exact doubles, so one multiplication
// or division rounds correctly: the value from_chars would give.
std::optional<double> exactlyScaled(const ScannedNumber& number)
{
    static constexpr std::array<double, 23> kPowers = {
        1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // For 1,5e3 the mantissa is 15 with one fraction digit, so the scale is 3 - 1 = 2 and the
    // result 15 * 100.
    const long long scale = number.exponent - number.fractionDigits;
    if (number.significantDigits > 15 || scale < -22 || scale > 22)
        return std::nullopt;
    // A negative scale divides by the positive power: 10^-4 is no exact double, and multiplying by
    // it would round twice.
    const auto m = double(number.mantissa);
    const double value =
        scale >= 0 ? m * kPowers[std::size_t(scale)] : m / kPowers[std::size_t(-scale)];
    return number.negative ? -value : value;
}

// Numbers of unusual length or exponent: their digits handed to from_chars.
std::optional<double> readByFromChars(std::u16string_view text, char16_t decimalSeparator,
                                      const ScannedNumber& number)
{
    // Only such numbers need the heap.
    char small[64];
    std::string large;
    // The extra 24 characters leave room for the "e" and the exponent, which takes at most 11
    // characters with its sign.
    const std::size_t capacity = (number.digitsEnd - number.digitsBegin) + 24;
    char* ascii = small;
    if (capacity > sizeof small) {
        large.resize(capacity);
        ascii = large.data();
    }
    std::size_t used = 0;
    // from_chars accepts only a point. The sign is left out here and applied to the result.
    for (std::size_t k = number.digitsBegin; k < number.digitsEnd; ++k)
        ascii[used++] = text[k] == decimalSeparator ? '.' : char(text[k]);

    // Decimal exponent of the first significant digit, to tell overflow from underflow.
    const std::string_view digits(ascii, used);
    // Relies on a nonzero digit being present; TextToNumber returns zeros before it calls this.
    const auto first = static_cast<long long>(digits.find_first_of("123456789"));
    const std::size_t point = digits.find('.');
    const auto pointAt =
        static_cast<long long>(point == std::string_view::npos ? digits.size() : point);
    // 123.4 gives 3 - 0 - 1 = 2, and 0.001 gives 1 - 4 = -3, each plus the written exponent.
    const long long magnitude =
        number.exponent + (first < pointAt ? pointAt - first - 1 : pointAt - first);

    ascii[used++] = 'e';
    used = std::size_t(std::to_chars(ascii + used, ascii + capacity, number.exponent).ptr - ascii);
    double value = 0.0;
    const auto result = std::from_chars(ascii, ascii + used, value);
    // from_chars reports the same error for both ends of the range, so magnitude decides: 1e400
    // gives nothing, 1e-400 gives zero.
    if (result.ec == std::errc::result_out_of_range) {
        // Too large fails; too small is zero.
        if (magnitude > 0)
            return std::nullopt;
        return number.negative ? -0.0 : 0.0;
    }
    if (result.ec != std::errc() || result.ptr != ascii + used)
        return std::nullopt;
    if (!std::isfinite(value))
        return std::nullopt;
    return number.negative ? -value : value;
}

} // namespace

std::optional<double> TextToNumber(std::u16string_view text, char16_t decimalSeparator)
{
    // The evaluator writes the constant e with a point; it must read back in every locale.
    if (text == kEText)
        return kE;
    if (text == kMinusEText)
        return -kE;
    const std::optional<ScannedNumber> number = scanNumber(text, decimalSeparator);
    if (!number)
        return std::nullopt;
    // Zero is settled here whatever its exponent, and "-0" keeps its sign.
    if (number->significantDigits == 0)
        return number->negative ? -0.0 : 0.0;
    if (const std::optional<double> value = exactlyScaled(*number))
        return value;
    return readByFromChars(text, decimalSeparator, *number);
}

// Changes the mark only in a copy, so that every fallback hands on the text as it came. With a
// comma as separator, "1.25" is read as "1,25", while "-1.25" falls back because of its sign and
// is refused.
std::optional<double> RateTextToNumber(std::u16string_view text, char16_t decimalSeparator)
{
    const auto blank = [](char16_t c) { return c == u' '; };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    std::u16string plain(text.substr(begin, end - begin));
    int marks = 0;
    bool digits = false;
    for (char16_t& c : plain) {
        if (c >= u'0' && c <= u'9')
            digits = true;
        else if (c == u'.' || c == u',') {
            ++marks;
            c = decimalSeparator;
        } else
            return TextToNumber(text, decimalSeparator);
    }
    // Two marks could mean grouping, so "1.234,5" is not rewritten; TextToNumber then refuses it
    // under either separator.
    if (!digits || marks > 1)
        return TextToNumber(text, decimalSeparator);
    return TextToNumber(plain, decimalSeparator);
}

} // namespace Trelk
