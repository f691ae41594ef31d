#pragma once

#include <optional>

namespace TrelkTesting {

// The rule for sums and differences written from its definition with exact rationals
// (GMP), to hold the engine's integer fast path against: each operand's 15-digit form from
// printf's "%.14e", the gap to the next double from nextafter, the exact sum given to
// strtod.
std::optional<double> ReferenceDecimalSum(double a, double b);
// The 15-digit form as a double: strtod of printf's "%.14e".
double ReferenceRoundToShown(double x);

} // namespace TrelkTesting
