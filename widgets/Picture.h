#pragma once

#include <QImage>
#include <QPixmap>
#include <QtGlobal>

namespace Trelk {

// A picture compiled into a binary as ready pixels (premultiplied ARGB32 words, row after
// row), made from a PNG of resources/ by plumo-embed-pictures when the binary is built: it
// is shown without decoding a PNG (and without Qt's image reader looking through its format
// plugins) at start.
struct Picture
{
    int width;
    int height;
    const quint32* pixels;

    QPixmap pixmap() const;
    // A copy of the pixels, to draw on.
    QImage image() const;
};

} // namespace Trelk
