#pragma once

#include <QFont>
#include <QLocale>

namespace Trelk {

// Whether the locale's own sans-serif is a Chinese, Japanese or Korean face: the face the
// system then gives a program draws Latin letters wider than the captions were placed for,
// and its "." is hard to tell from ",".
bool LocaleHasCjkFace(const QLocale& locale = QLocale::system());

// `font` with a Latin sans-serif face first under such a locale, so that captions and
// numbers keep the face their places were made for, and the font's own family after it as
// the fallback for the characters the Latin face lacks (Japanese). Under any other locale,
// `font` as it is.
QFont LatinFirst(QFont font, const QLocale& locale = QLocale::system());

// A stretch at which `text` in `font` fits in `room` pixels: QFont::AnyStretch (the font as
// it is) when it fits already or when even half its width would not fit; otherwise the
// proportional guess `100 * room / width` when it fits there, else the stretch that its
// width at that guess points to, or the first below it that fits; 50 when none does. That
// is the largest stretch that fits or, where hinting makes the widths of neighbouring
// stretches not quite proportional, one a little narrower.
int FittingStretch(QFont font, const QString& text, int room);

} // namespace Trelk
