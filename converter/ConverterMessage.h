#pragma once

#include "common/MessageText.h"

class QWidget;

namespace Trelk {

// Tells the user why a conversion gave no result: a warning over the panel.
void ShowConverterMessage(QWidget* parent, const UserMessage& message);

} // namespace Trelk
