#pragma once

#include <QIcon>

namespace Trelk {

// Icons of the picture keys, drawn here.
QIcon rootIcon();
QIcon printerIcon();
QIcon diskIcon();

// The icon theme's icon `name`, or `drawn` when the theme has none.
QIcon themeIcon(const QString& name, const QIcon& drawn);

} // namespace Trelk
