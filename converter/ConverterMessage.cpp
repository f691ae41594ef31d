#include "converter/ConverterMessage.h"

#include "common/UserDialogs.h"

namespace Trelk {

void ShowConverterMessage(QWidget* parent, const QString& text)
{
    ShowMessage(parent, QStringLiteral("Converter"), text);
}

} // namespace Trelk
