#pragma once

#include <QIcon>
#include <QPixmap>

namespace Plumo {

// Pictures compiled into the host.
QPixmap ProductLogo(); // 140 x 46: the product name in green italic on white
// The product logo scaled to its place in the main window's tab row (89 x 25 pixels), as a
// label with scaled contents scales it at a pixel ratio of 1.
QPixmap ProductLogoInTabRow();
QPixmap PublisherLogo(); // 194 x 174
QIcon ApplicationIcon();

} // namespace Plumo
