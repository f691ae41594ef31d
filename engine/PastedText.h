#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Trelk {

// Pasted text that is one amount as people write and copy it: a sign (also U+2212), a
// currency sign or code before or after, blanks around, digits in whole groups of three
// with a decimal mark. Gives the number with `decimalSeparator` and without grouping (an
// explicit "+" is kept), or nothing when the text is anything else.
std::optional<std::u16string> PastedAmount(std::u16string_view text, char16_t decimalSeparator);

// What a paste puts into the entry line: the amount, or else the text with ×, ÷, the minus
// sign and the full-width digits, operators and parentheses in their ASCII forms.
std::u16string PastedExpression(std::u16string_view text, char16_t decimalSeparator);

} // namespace Trelk
