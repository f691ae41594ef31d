#pragma once

#include "widgets/Picture.h"

namespace Trelk {

// The shape of the word 日本語 (its alpha; the page gives it its colour), at 36 by 12
// pixels and at twice that.
extern const Picture JapaneseWord;
extern const Picture JapaneseWordAt2x;

} // namespace Trelk
