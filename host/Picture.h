#pragma once

#include <QPixmap>
#include <QtGlobal>

namespace Plumo {

// A picture compiled into the program as ready pixels (premultiplied ARGB32 words, row after
// row), made from a PNG of resources/ by plumo-embed-pictures when the program is built.
struct Picture
{
    int width;
    int height;
    const quint32* pixels;

    QPixmap pixmap() const;
};

// The pictures of the main window: the product's logo and the window's icon.
extern const Picture SorvaneLogo;
extern const Picture ApplicationIcon128;

} // namespace Plumo
