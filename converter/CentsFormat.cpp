/*
 * Rounds a finite double to hundredths and gives the outcome as text or as a number. Both public
 * functions take the digits of the magnitude from centsDigits and put the sign back themselves.
 * Because they share that one rounding, a displayed amount and a computed one agree.
 */
#include "converter/CentsFormat.h"

#include <charconv>
#include <cmath>
#include <string>

namespace Trelk {

namespace {

// The magnitude of `value` rounded to hundredths, as digits with '.' (to_chars and
// from_chars ignore the C locale, which the application may have set).
std::string centsDigits(double value)
{
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                       std::chars_format::scientific, 14);
    const std::string scientific(buffer, written.ptr);
    const auto e = scientific.find('e');
    std::string digits = scientific.substr(0, 1) + scientific.substr(2, e - 2); // 15 digits
    const int exponent = std::stoi(scientific.substr(e + 1));

    // digits[0] stands for 10^exponent; keep the digits down to 10^-2.
    const int kept = exponent + 3;
    // For 1.005 the digits are 100500000000000 and the exponent is 0, so kept is 3: "100" stays,
    // the next digit 5 raises it to "101", and the text becomes 1.01.
    std::string whole; // the magnitude times 100, as digits
    if (kept >= static_cast<int>(digits.size())) {
        whole = digits + std::string(kept - digits.size(), '0');
    } else if (kept < 0) {
        whole.assign(1, '0');
    } else {
        whole = digits.substr(0, kept);
        if (digits[kept] >= '5') {
            int i = kept - 1;
            for (; i >= 0 && whole[i] == '9'; --i)
                whole[i] = '0';
            // i is -1 when the kept digits were all 9 or there were none, so a leading 1 is added:
            // 9.995 gives 10.00 and 0.005 gives 0.01.
            if (i >= 0)
                ++whole[i];
            else
                whole.insert(whole.begin(), '1');
        }
        if (whole.empty())
            whole.assign(1, '0');
    }
    if (whole.size() < 3)
        whole.insert(0, 3 - whole.size(), '0');
    whole.insert(whole.size() - 2, 1, '.');
    return whole;
}

bool isZero(const std::string& digits)
{
    return digits.find_first_not_of("0.") == std::string::npos;
}

} // namespace

std::optional<std::u16string> FormatCents(double value, char16_t decimalSeparator)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const std::string digits = centsDigits(value);
    std::u16string text;
    if (value < 0 && !isZero(digits))
        text += u'-';
    for (const char c : digits)
        text += c == '.' ? decimalSeparator : static_cast<char16_t>(c);
    return text;
}

std::optional<double> RoundToCents(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const std::string digits = centsDigits(value);
    double rounded = 0.0;
    const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), rounded);
    // A finite value can still overflow here: the largest double, 1.7976931348623157e308, has the
    // 15-digit form 1.79769313486232e308, which no double can hold.
    if (parsed.ec != std::errc() || !std::isfinite(rounded))
        return std::nullopt;
    if (rounded == 0.0)
        return 0.0;
    return value < 0 ? -rounded : rounded;
}

} // namespace Trelk
