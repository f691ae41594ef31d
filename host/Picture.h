#pragma once

#include "widgets/Picture.h"

namespace Plumo {

using Trelk::Picture;

// The pictures of the main window: the product's logo and the window's icon.
extern const Picture SorvaneLogo;
extern const Picture ApplicationIcon128;

} // namespace Plumo
