#include "common/CachedPixels.h"

#include "common/ProgramFolder.h"
#include "storage/ReadFile.h"
#include "storage/ReplaceFile.h"
#include "storage/WriteLock.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <cstring>
#include <optional>

namespace Trelk {

namespace {

constexpr QByteArrayView FirstLine = "plumo pixels 1\n";
// Pictures of a style or a page, not photographs.
constexpr int MostSide = 1024;
constexpr qint64 MostBytes = qint64{MostSide} * MostSide * 4 + 256;

// The formats kept: four bytes a pixel, rows without padding.
bool keptFormat(QImage::Format format)
{
    return format == QImage::Format_ARGB32 || format == QImage::Format_RGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

// FNV-1a over 64-bit words, of the picture's size and format and then its pixels: every
// change of one word changes the sum, and it reads pixels many times faster than a
// cryptographic hash.
quint64 checksum(int width, int height, QImage::Format format, QByteArrayView bytes)
{
    constexpr quint64 Prime = 0x100000001b3ULL;
    quint64 sum = 0xcbf29ce484222325ULL;
    for (const int value : {width, height, int(format)})
        sum = (sum ^ quint64(quint32(value))) * Prime;
    qsizetype i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        quint64 word = 0;
        std::memcpy(&word, bytes.data() + i, sizeof word);
        sum = (sum ^ word) * Prime;
    }
    for (; i < bytes.size(); ++i)
        sum = (sum ^ uchar(bytes[i])) * Prime;
    return sum;
}

QByteArray pixelBytes(const QImage& image)
{
    return QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
}

// The second line: KEY WIDTH HEIGHT FORMAT CHECKSUM.
QByteArray describe(const QByteArray& key, const QImage& image, quint64 sum)
{
    return key + ' ' + QByteArray::number(image.width()) + ' ' +
           QByteArray::number(image.height()) + ' ' + QByteArray::number(int(image.format())) +
           ' ' + QByteArray::number(sum, 16) + '\n';
}

// The picture that `content` keeps for `key`; null when it keeps another or is not whole.
QImage readBack(const QByteArray& content, const QByteArray& key)
{
    if (!content.startsWith(FirstLine))
        return {};
    const qsizetype start = FirstLine.size();
    const qsizetype end = content.indexOf('\n', start);
    if (end < 0)
        return {};
    const QList<QByteArray> fields = content.mid(start, end - start).split(' ');
    if (fields.size() != 5 || fields[0] != key)
        return {};
    bool widthRead = false;
    bool heightRead = false;
    bool formatRead = false;
    bool sumRead = false;
    const int width = fields[1].toInt(&widthRead);
    const int height = fields[2].toInt(&heightRead);
    const auto format = QImage::Format(fields[3].toInt(&formatRead));
    const quint64 sum = fields[4].toULongLong(&sumRead, 16);
    if (!widthRead || !heightRead || !formatRead || !sumRead || width < 1 || width > MostSide ||
        height < 1 || height > MostSide || !keptFormat(format))
        return {};
    const QByteArrayView pixels = QByteArrayView(content).sliced(end + 1);
    if (pixels.size() != qsizetype{width} * height * 4 ||
        checksum(width, height, format, pixels) != sum)
        return {};
    QImage image(width, height, format);
    if (image.isNull() || image.sizeInBytes() != pixels.size())
        return {};
    std::memcpy(image.bits(), pixels.data(), pixels.size());
    return image;
}

void keep(const QString& path, const std::optional<struct stat>& old, const QByteArray& key,
          const QImage& image)
{
    if (!MakeFolders(QFileInfo(path).absolutePath()))
        return;
    // A lock that another start holds is not waited for: the next start writes the file.
    const WriteLock lock(LockPath(path), nullptr, LockWait{QDeadlineTimer(0), {}});
    if (lock.status() != WriteLock::Status::Held)
        return;
    const QByteArray pixels = pixelBytes(image);
    RemoveLeftovers(path);
    ReplaceFile(
        path, old ? &*old : nullptr,
        FirstLine.toByteArray() +
            describe(key, image, checksum(image.width(), image.height(), image.format(), pixels)) +
            pixels);
}

} // namespace

CachedPicture DecodePng(const QByteArray& png, const QString& path)
{
    // The PNG's length and sum name it: a picture that Qt ships, not one made to collide.
    const QByteArray key = QByteArray::number(png.size()) + ':' +
                           QByteArray::number(checksum(0, 0, QImage::Format_Invalid, png), 16);
    std::optional<struct stat> old;
    if (!path.isEmpty()) {
        const FileContent file = ReadFile(QFile::encodeName(path), MostBytes);
        if (file.status == FileContent::Read) {
            old = file.identity;
            QImage image = readBack(file.content, key);
            if (!image.isNull())
                return {std::move(image), true};
        }
    }

    QBuffer buffer;
    buffer.setData(png);
    QImageReader reader(&buffer, "png");
    // Qt's own PNG decoder, named: no plugin is asked whether it reads the bytes.
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (!path.isEmpty() && !image.isNull() && keptFormat(image.format()) &&
        image.width() <= MostSide && image.height() <= MostSide)
        keep(path, old, key, image);
    return {std::move(image), false};
}

} // namespace Trelk
