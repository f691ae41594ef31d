#include "common/InterfaceFont.h"

#include <QStringList>

namespace Trelk {

bool LocaleHasCjkFace(const QLocale& locale)
{
    switch (locale.language()) {
    case QLocale::Japanese:
    case QLocale::Chinese:
    case QLocale::Korean:
        return true;
    default:
        return false;
    }
}

QFont LatinFirst(QFont font, const QLocale& locale)
{
    if (!LocaleHasCjkFace(locale))
        return font;
    // The sans-serif faces that Linux desktops give a Latin locale; a family that is not
    // installed is passed over.
    QStringList families{QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans"),
                         QStringLiteral("Liberation Sans"), QStringLiteral("FreeSans")};
    families += font.families().isEmpty() ? QStringList{font.family()} : font.families();
    font.setFamilies(families);
    return font;
}

} // namespace Trelk
