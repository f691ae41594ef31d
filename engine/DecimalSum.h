#pragma once

#include <optional>

namespace Trelk {

// Sums and differences of numbers that stand for decimals, as a person adds them. When both
// operands lie within two units in the last place of their 15-significant-digit forms, the
// result is the exact sum of those forms rounded to the nearest double (100-99.99 gives
// 0.01, 0.1+0.2-0.3 gives 0); otherwise it is the double sum. Nothing when the double sum
// or the rounded one overflows. A difference is the sum with the second operand negated.
std::optional<double> DecimalSum(double a, double b);

} // namespace Trelk
