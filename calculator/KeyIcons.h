#pragma once

#include <QIcon>

namespace Trelk {

// Icons of the picture keys, drawn here.
QIcon rootIcon();
QIcon printerIcon();
QIcon diskIcon();

} // namespace Trelk
