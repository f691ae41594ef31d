#pragma once

#include <QString>

class QWidget;

namespace Trelk {

// Tells the user why a conversion gave no result: a warning over the panel.
void ShowConverterMessage(QWidget* parent, const QString& text);

} // namespace Trelk
