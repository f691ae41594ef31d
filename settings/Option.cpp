#include "settings/Option.h"

namespace Trelk {

Option::Option(QWidget* parent) : QWidget(parent) {}

} // namespace Trelk
