// A PNG is decoded once; later starts take its pixels from the cache file, and only while
// the file is whole and made for the same PNG bytes.
#include "common/CachedPixels.h"
#include "tests/support/Files.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A small picture with see-through and half see-through pixels, as PNG bytes.
QByteArray pngOf(QColor color)
{
    QImage image(23, 7, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(color);
    painter.drawEllipse(QRectF(1.5, 0.5, 20, 6));
    painter.end();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return buffer.data();
}

QImage decoded(const QByteArray& png)
{
    return QImage::fromData(png, "png");
}

} // namespace

class TestCachedPixels : public QObject
{
    Q_OBJECT

private slots:
    // The first decode writes the file, the next takes the same pixels from it; another
    // PNG at the same file is decoded and replaces it.
    void laterDecodeReadsThePixels()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cache/picture"));
        const QByteArray red = pngOf(QColor(200, 30, 30, 180));
        const QByteArray blue = pngOf(Qt::blue);

        const Trelk::CachedPicture first = Trelk::DecodePng(red, path);
        QVERIFY(!first.fromFile);
        QCOMPARE(first.image, decoded(red));
        QVERIFY(QFile::exists(path));

        const Trelk::CachedPicture later = Trelk::DecodePng(red, path);
        QVERIFY(later.fromFile);
        QCOMPARE(later.image, decoded(red));
        QCOMPARE(later.image.format(), decoded(red).format());

        const Trelk::CachedPicture other = Trelk::DecodePng(blue, path);
        QVERIFY(!other.fromFile);
        QCOMPARE(other.image, decoded(blue));
        QVERIFY(Trelk::DecodePng(blue, path).fromFile);
    }

    // A file that is not whole, or changed, is never taken: the PNG is decoded again and
    // the file made anew.
    void damagedFileIsDecodedAgain_data()
    {
        QTest::addColumn<int>("damage");
        QTest::newRow("a pixel changed") << 0;
        QTest::newRow("cut short") << 1;
        QTest::newRow("a byte more") << 2;
        QTest::newRow("another size") << 3;
        QTest::newRow("another first line") << 4;
        QTest::newRow("empty") << 5;
    }

    void damagedFileIsDecodedAgain()
    {
        QFETCH(int, damage);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("picture"));
        const QByteArray png = pngOf(QColor(20, 160, 40, 120));
        QVERIFY(!Trelk::DecodePng(png, path).fromFile);
        QByteArray content = PlumoTest::contentOf(path);
        const qsizetype pixels = content.indexOf('\n', content.indexOf('\n') + 1) + 1;
        switch (damage) {
        case 0:
            content[pixels + 37] = char(content[pixels + 37] ^ 1);
            break;
        case 1:
            content.chop(4);
            break;
        case 2:
            content += '\0';
            break;
        case 3:
            content.replace(" 23 7 ", " 7 23 ");
            break;
        case 4:
            content.replace("plumo pixels 1", "plumo pixels 2");
            break;
        default:
            content.clear();
        }
        QVERIFY(PlumoTest::store(path, content));

        const Trelk::CachedPicture again = Trelk::DecodePng(png, path);
        QVERIFY(!again.fromFile);
        QCOMPARE(again.image, decoded(png));
        QVERIFY(Trelk::DecodePng(png, path).fromFile);
    }

    // Without a usable file the picture is still there: no path, a folder in the file's
    // place, and bytes that are no PNG (null, and nothing written).
    void withoutFileOrPicture()
    {
        QTemporaryDir dir;
        const QByteArray png = pngOf(Qt::darkCyan);
        QCOMPARE(Trelk::DecodePng(png, {}).image, decoded(png));

        const QString folder = dir.filePath(QStringLiteral("folder"));
        QVERIFY(QDir().mkpath(folder));
        const Trelk::CachedPicture inFolder = Trelk::DecodePng(png, folder);
        QVERIFY(!inFolder.fromFile);
        QCOMPARE(inFolder.image, decoded(png));

        const QString path = dir.filePath(QStringLiteral("picture"));
        QVERIFY(Trelk::DecodePng(QByteArrayLiteral("no picture"), path).image.isNull());
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_MAIN(TestCachedPixels)
#include "TestCachedPixels.moc"
