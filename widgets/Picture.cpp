#include "widgets/Picture.h"

namespace Trelk {

namespace {

// The pixels, borrowed.
QImage borrowed(const Picture& picture)
{
    return QImage(reinterpret_cast<const uchar*>(picture.pixels), picture.width, picture.height,
                  QImage::Format_ARGB32_Premultiplied);
}

} // namespace

QPixmap Picture::pixmap() const
{
    // The pixmap takes a copy.
    return QPixmap::fromImage(borrowed(*this));
}

QImage Picture::image() const
{
    return borrowed(*this).copy();
}

} // namespace Trelk
