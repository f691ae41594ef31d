#pragma once

#include "engine/Value.h"

#include <optional>
#include <string>
#include <string_view>

namespace Trelk {

// General number form: 15 significant digits (7 for single precision), the given
// decimal separator, no grouping, exponent form outside 1E-04 .. 1E+15.
std::u16string NumberToText(double value, char16_t decimalSeparator);
std::u16string SingleToText(float value, char16_t decimalSeparator);
// A number in its general form, an integer as its digits, a text as itself.
std::u16string ValueToText(const Value& value, char16_t decimalSeparator);

// The number as it is shown: rounded to 15 significant digits, halves to even on its exact
// binary value, as NumberToText writes it. int, fix and "\" cut this number.
double RoundToShown(double x);

// The long text that the evaluator writes for e and -e. It is read back as e in every
// locale, whatever the decimal separator.
inline constexpr std::u16string_view kEText = u"2.7182818284590452353602874713527";
inline constexpr std::u16string_view kMinusEText = u"-2.7182818284590452353602874713527";

// Regional conversion: blanks, sign, digits with at most one separator, exponent, blanks.
std::optional<double> TextToNumber(std::u16string_view text, char16_t decimalSeparator);

// A currency rate: digits with at most one '.' or ',' among them, blanks around, read with
// that mark as the decimal separator whatever the locale (a rate is never grouped, so a
// file written under another locale reads the same); any other text as TextToNumber does.
std::optional<double> RateTextToNumber(std::u16string_view text, char16_t decimalSeparator);

} // namespace Trelk
