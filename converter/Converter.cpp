#include "converter/Converter.h"

namespace Trelk {

Converter::Converter(QWidget* parent) : QWidget(parent) {}

} // namespace Trelk
