#pragma once

#include "engine/Value.h"

#include <string_view>

namespace TrelkTesting {

// The evaluator's rules written the plain way: every rebuilt text read again from the
// start, one recursive call per operator. Slow and unbounded in depth; for comparing the
// engine with on short input.
Trelk::Value ReferenceEvaluate(std::u16string_view text, char16_t decimalSeparator);

} // namespace TrelkTesting
