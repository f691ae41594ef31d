#pragma once

#include <QRect>
#include <QtMath>

namespace Trelk {

// Places are given in twips; at 96 DPI a logical pixel is 15 twips. Qt scales logical
// pixels for high-DPI screens.
constexpr int twips(int t)
{
    return (t >= 0 ? t + 7 : t - 7) / 15;
}

inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

} // namespace Trelk
