#pragma once

#include <QColor>
#include <QIcon>

namespace Trelk {

// Icons of the picture keys, drawn here. The root sign is a line in the keys' text colour,
// so that it stays visible on a dark desktop theme's keys.
QIcon rootIcon(const QColor& ink);
QIcon printerIcon();
QIcon diskIcon();

} // namespace Trelk
