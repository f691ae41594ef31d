#pragma once

#include <QIcon>

namespace Trelk {

// Icons of the picture keys: the icon theme's where it has one, else drawn here.
QIcon rootIcon();
QIcon printerIcon();
QIcon diskIcon();

} // namespace Trelk
