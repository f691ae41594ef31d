#pragma once

#include <string>
#include <string_view>

namespace Trelk {

// Whether `text` is a positive number in the plain form of a published rate: digits with at
// most one '.' between them, not zero, at most PlainDecimalMaxLength characters. No sign,
// no exponent, no blanks.
inline constexpr std::size_t PlainDecimalMaxLength = 40;
bool IsPlainDecimal(std::string_view text);

// numerator / denominator, both plain decimals (IsPlainDecimal), computed exactly and rounded
// half away from zero to `significantDigits` digits, written in plain form with '.' and
// without trailing zeros ("0.9161704077"). Empty when an operand is not a plain decimal.
std::string DecimalQuotient(std::string_view numerator, std::string_view denominator,
                            int significantDigits);

} // namespace Trelk
