#include "calculator/TrelkPro.h"

namespace Trelk {

TrelkPro::TrelkPro(QWidget* parent) : QWidget(parent) {}

} // namespace Trelk
