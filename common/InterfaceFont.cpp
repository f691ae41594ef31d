#include "common/InterfaceFont.h"

#include <QFontMetrics>
#include <QStringList>
#include <algorithm>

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

int FittingStretch(QFont font, const QString& text, int room, int* measured)
{
    int stretches = 0;
    if (!measured)
        measured = &stretches;
    *measured = 0;
    auto width = [&](int stretch) {
        font.setStretch(stretch);
        if (stretch != QFont::AnyStretch)
            ++*measured;
        return QFontMetrics(font).horizontalAdvance(text);
    };
    // The font as it is measures first: a caption that fits opens no other face.
    const int advance = width(QFont::AnyStretch);
    if (advance <= room)
        return QFont::AnyStretch;
    const int first = 100 * room / advance;
    if (first < 50)
        return QFont::AnyStretch;
    if (first == 50 || width(first) <= room)
        return first;

    // Every stretch is a font engine of its own, and opening one (the fontconfig rules and
    // the glyphs) costs more than the rest of the page: rather than trying each stretch
    // down from `first`, start where the width at `first` points to, then step up while
    // the next one still fits or down until one does. The width grows with the stretch, so
    // this finds the stretch that stepping down from `first` finds.
    const qreal firstWidth = QFontMetricsF(font).horizontalAdvance(text);
    int stretch = std::clamp(int(first * (room + 0.5) / firstWidth), 50, first - 1);
    if (width(stretch) <= room) {
        while (stretch + 1 < first && width(stretch + 1) <= room)
            ++stretch;
        return stretch;
    }
    while (stretch > 50 && width(--stretch) > room) {
    }
    return stretch;
}

} // namespace Trelk
