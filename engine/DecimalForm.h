#pragma once

#include <cstdint>
#include <optional>

namespace Trelk {

// The 15-significant-digit form of a double: mantissa × 10^exponent with
// 10^14 ≤ |mantissa| < 10^15, or zero. Sums of decimals (DecimalSum) and the number as it is
// shown (RoundToShown) both work on it.
struct DecimalForm
{
    std::int64_t mantissa = 0;
    int exponent = 0;
};

// The form of a finite x, its exact binary value rounded half to even; true when x lies
// within two gaps between it and the next larger double of that form, that is when x stands
// for it.
bool FormOf(double x, DecimalForm& form);

// The double nearest to the form; nothing when it lies beyond the doubles.
std::optional<double> NearestDouble(const DecimalForm& form);

} // namespace Trelk
