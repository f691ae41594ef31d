#include "widgets/InterfaceFont.h"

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

int FittingStretch(QFont font, const QString& text, int room)
{
    auto width = [&](int stretch) {
        font.setStretch(stretch);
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
    // the glyphs) costs more than the rest of the page. The width at `first` tells how wide
    // the face it opened is: were widths proportional to the stretch, the caption would be
    // just under room + 1/2 pixels (what Qt's whole-pixel width rounds to room) at the
    // guess. The guess is checked once and taken when it fits; hinting can make its
    // neighbour above fit too, a stretch narrower than needed but never cut.
    const qreal firstWidth = QFontMetricsF(font).horizontalAdvance(text);
    int stretch = std::clamp(int(first * (room + 0.5) / firstWidth), 50, first - 1);
    while (stretch > 50 && width(stretch) > room)
        --stretch;
    return stretch;
}

} // namespace Trelk
