#pragma once

#include "common/Picture.h"

namespace Plumo {

using Trelk::Picture;

// The pictures of the main window: the product's logo (also scaled to its place in the tab
// row) and the window's icon.
extern const Picture SorvaneLogo;
extern const Picture SorvaneLogoInTabRow;
extern const Picture ApplicationIcon128;

} // namespace Plumo
