#pragma once

#include <QIcon>
#include <QPixmap>

namespace Plumo {

// Pictures compiled into the host.
QPixmap ProductLogo();   // 140 x 46: the product name in green italic on white
QPixmap PublisherLogo(); // 194 x 174
QIcon ApplicationIcon();

} // namespace Plumo
