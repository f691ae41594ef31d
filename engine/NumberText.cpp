#include "engine/NumberText.h"

#include <charconv>
#include <cmath>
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
    const int exponent = std::atoi(std::string(p + 1, last).c_str());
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
    if (value == 0.0 || !std::isfinite(value))
        return u"0";
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    return generalForm(buffer, result.ptr, 15, decimalSeparator);
}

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

std::optional<double> TextToNumber(std::u16string_view text, char16_t decimalSeparator)
{
    // The evaluator writes the constant e with a point; it must read back in every locale.
    if (text == kEText)
        return kE;
    if (text == kMinusEText)
        return -kE;

    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    std::string ascii;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    bool seenSeparator = false;
    bool seenSignificant = false;
    int digitCount = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i];
        if (c >= u'0' && c <= u'9') {
            ++digitCount;
            seenSignificant = seenSignificant || c != u'0';
            ascii += char(c);
        } else if (c == decimalSeparator && !seenSeparator) {
            seenSeparator = true;
            ascii += '.';
        } else {
            break;
        }
    }
    if (digitCount == 0)
        return std::nullopt;
    long long exponent = 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) {
            negativeExponent = text[i] == u'-';
            ++i;
        }
        const std::size_t start = i;
        for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
            if (exponent < 1000000000)
                exponent = exponent * 10 + (text[i] - u'0');
        }
        if (i == start)
            return std::nullopt;
        if (negativeExponent)
            exponent = -exponent;
    }
    while (i < n && text[i] == u' ')
        ++i;
    if (i != n)
        return std::nullopt;
    if (!seenSignificant)
        return negative ? -0.0 : 0.0;

    // Decimal exponent of the first significant digit, to tell overflow from underflow.
    const auto first = static_cast<long long>(ascii.find_first_of("123456789"));
    const std::size_t point = ascii.find('.');
    const auto pointAt = static_cast<long long>(point == std::string::npos ? ascii.size() : point);
    const long long magnitude =
        exponent + (first < pointAt ? pointAt - first - 1 : pointAt - first);

    ascii += 'e';
    ascii += std::to_string(exponent);
    double value = 0.0;
    const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large fails; too small is zero.
        if (magnitude > 0)
            return std::nullopt;
        return negative ? -0.0 : 0.0;
    }
    if (result.ec != std::errc() || result.ptr != ascii.data() + ascii.size())
        return std::nullopt;
    if (!std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace Trelk
