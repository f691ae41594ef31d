#pragma once

#include <optional>
#include <string>

namespace Trelk {

// The "#0.00" form: at least one digit before the separator, exactly two after it, no
// grouping. Halves go away from zero, judged on the value's 15-significant-digit decimal
// form, so 1.005 gives 1.01 although its binary value lies just below. A value that
// rounds to zero has no minus sign. Nothing for an infinite or NaN value.
std::optional<std::u16string> FormatCents(double value, char16_t decimalSeparator);

// The value of that text as a number: the value rounded to hundredths. Nothing when the
// value is not finite or its rounded form overflows.
std::optional<double> RoundToCents(double value);

} // namespace Trelk
