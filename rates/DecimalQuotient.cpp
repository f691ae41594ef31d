/*
 * Divides two positive decimals given as text, working on strings of digits so that no binary
 * fraction costs precision. Each operand is checked, split into digits and a power of ten, and
 * divided digit by digit; the result is rounded once and written out in plain form. The helpers
 * compare and subtract digit strings correctly only while these have no leading zeros.
 */
#include "rates/DecimalQuotient.h"

#include <algorithm>

namespace Trelk {

namespace {

// An unsigned integer as its decimal digits, most significant first, without leading
// zeros: "" is zero.
using Digits = std::string;

void dropLeadingZeros(Digits& n)
{
    n.erase(0, std::min(n.find_first_not_of('0'), n.size()));
}

bool lessThan(const Digits& a, const Digits& b)
{
    // Without leading zeros the longer string is the larger number, so "9" is less than "10". At
    // equal length the order of characters is the order of values.
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// a -= b, for b <= a.
void subtract(Digits& a, const Digits& b)
{
    int borrow = 0;
    auto ai = a.rbegin();
    for (auto bi = b.rbegin(); ai != a.rend(); ++ai) {
        // Works from the last digit and reads b as zeros once it has run out. For 100 - 7 the
        // digits become 3, 9, 0, and dropping the leading zero leaves "93".
        int digit = (*ai - '0') - borrow - (bi != b.rend() ? *bi++ - '0' : 0);
        borrow = digit < 0 ? 1 : 0;
        *ai = char('0' + digit + 10 * borrow);
    }
    dropLeadingZeros(a);
}

// A plain decimal as digits * 10^exponent.
struct Decimal
{
    Digits digits;
    int exponent = 0;
};

// "1.0915" becomes 10915 with exponent -4, and "0.05" becomes 5 with exponent -2. The text must
// have passed IsPlainDecimal, as any character but '.' is taken for a digit.
Decimal parse(std::string_view text)
{
    Decimal d;
    bool fraction = false;
    for (const char c : text) {
        if (c == '.') {
            fraction = true;
            continue;
        }
        d.digits += c;
        if (fraction)
            --d.exponent;
    }
    dropLeadingZeros(d.digits);
    return d;
}

std::string plainText(Decimal d)
{
    while (!d.digits.empty() && d.digits.back() == '0') {
        d.digits.pop_back();
        ++d.exponent;
    }
    if (d.digits.empty())
        return "0";
    if (d.exponent >= 0)
        return d.digits + std::string(std::size_t(d.exponent), '0');
    const auto fractionDigits = std::size_t(-d.exponent);
    // All digits lie behind the point, so zeros fill the gap: 5 with exponent -2 gives "0.05",
    // while 1234 with exponent -2 gives "12.34" below.
    if (d.digits.size() <= fractionDigits)
        return "0." + std::string(fractionDigits - d.digits.size(), '0') + d.digits;
    d.digits.insert(d.digits.size() - fractionDigits, 1, '.');
    return d.digits;
}

} // namespace

bool IsPlainDecimal(std::string_view text)
{
    if (text.empty() || text.size() > PlainDecimalMaxLength)
        return false;
    bool point = false;
    bool nonZero = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            // Refuses a second point and one at either end, so ".5" and "5." both fail.
            if (point || i == 0 || i + 1 == text.size())
                return false;
            point = true;
        } else if (c >= '0' && c <= '9') {
            nonZero = nonZero || c != '0';
        } else {
            return false;
        }
    }
    // DecimalQuotient depends on this. A zero divisor would never exceed the remainder and the
    // subtraction would not end; a zero numerator would never yield a significant digit.
    return nonZero;
}

std::string DecimalQuotient(std::string_view numerator, std::string_view denominator,
                            int significantDigits)
{
    if (!IsPlainDecimal(numerator) || !IsPlainDecimal(denominator) || significantDigits < 1)
        return {};
    const Decimal n = parse(numerator);
    const Decimal d = parse(denominator);

    // Schoolbook long division, on past the numerator's digits with zeros until one digit
    // more than asked for is known. That guard digit alone decides the rounding: the rest
    // adds less than one unit of it.
    Decimal quotient{{}, n.exponent - d.exponent};
    Digits remainder;
    int significant = 0;
    for (std::size_t i = 0; i < n.digits.size() || significant <= significantDigits; ++i) {
        remainder += i < n.digits.size() ? n.digits[i] : '0';
        dropLeadingZeros(remainder);
        // Each zero brought down makes the quotient ten times finer. For 1 / 1.0915 the exponent
        // starts at 4 and is -1 when the first nonzero digit, 9, appears: 0.9.
        if (i >= n.digits.size())
            --quotient.exponent;
        char digit = '0';
        while (!lessThan(remainder, d.digits)) {
            subtract(remainder, d.digits);
            ++digit;
        }
        if (significant > 0 || digit != '0') {
            quotient.digits += digit;
            ++significant;
        }
    }

    const auto keep = std::size_t(significantDigits);
    // A long numerator can leave more digits than one guard, so the exponent grows by however many
    // are cut. In 1 / 1.0915 the digits 9161704076 are followed by a 9, which rounds them up to
    // 0.9161704077.
    quotient.exponent += int(quotient.digits.size() - keep);
    const bool roundUp = quotient.digits[keep] >= '5';
    quotient.digits.resize(keep);
    if (roundUp) {
        auto it = quotient.digits.rbegin();
        for (; it != quotient.digits.rend() && *it == '9'; ++it)
            *it = '0';
        // All kept digits were 9: 999 turns into 000 and gets a 1 in front. The extra digit needs
        // no change of exponent.
        if (it == quotient.digits.rend())
            quotient.digits.insert(0, 1, '1');
        else
            ++*it;
    }
    return plainText(quotient);
}

} // namespace Trelk
