#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace Trelk {

// A PNG's pixels, kept from one start to the next in a file of the user's cache folder.
// Decoding a PNG through Qt's image reader costs a start more than the rest of a page's
// pictures: the reader looks through the image format plugins Qt has before it takes its
// own PNG decoder. The file holds one picture: the length and checksum of the PNG bytes it
// was decoded from, its size and pixel format, a checksum of its pixels and the pixels. A
// start that finds the file made for the same PNG bytes, whole, takes its pixels;
// otherwise the PNG is decoded and the file written anew.
//
// The file is a cache: one that cannot be read or written only costs the decoding.
struct CachedPicture
{
    QImage image;          // null when the bytes are no picture Qt reads
    bool fromFile = false; // whether the pixels came from the file
};

// `png` decoded, or its pixels as the file `path` keeps them; an empty path keeps nothing.
CachedPicture DecodePng(const QByteArray& png, const QString& path);

} // namespace Trelk
