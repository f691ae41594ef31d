#pragma once

#include "engine/Value.h"

#include <string_view>

namespace Trelk {

// The calculator's expression evaluator. The decimal separator (',' or '.') is the
// caller's regional setting; the engine reads no global locale state. Groups and function
// calls nested more than 200 deep give "ERREUR"; long flat chains have no such limit.
Value Evaluate(std::u16string_view text, char16_t decimalSeparator);

// Position of the ")" closing the "(" at `open`, or -1.
int CloseParen(std::u16string_view text, int open);

// Side 1: the text before a call or group; side 2: the text after its ")".
bool EdgeOk(std::u16string_view part, int side);

} // namespace Trelk
