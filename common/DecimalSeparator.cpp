/*
 * Turns any decimal point of the default locale except a comma into '.'.
 */
#include "common/DecimalSeparator.h"

#include <QLocale>

namespace Trelk {

char16_t LocaleDecimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    return point == QStringLiteral(",") ? u',' : u'.';
}

} // namespace Trelk
