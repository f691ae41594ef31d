// A page's bordered frame: the four one-pixel lines, drawn as the line rasterizer draws them,
// on screens of one and two device pixels a pixel.
#include "common/ControlTable.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>

using Trelk::twips;

namespace {

class Framed : public QWidget
{
public:
    bool lines = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!lines) {
            Trelk::drawFrame(*this, 240, 120, 4575, 2535);
            return;
        }
        // The frame as four lines of the text colour's pen, corner to corner.
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        const QPoint topLeft(twips(240), twips(120)), bottomRight(twips(4575), twips(2535));
        const QPoint topRight(bottomRight.x(), topLeft.y()),
            bottomLeft(topLeft.x(), bottomRight.y());
        painter.drawLine(topLeft, topRight);
        painter.drawLine(topRight, bottomRight);
        painter.drawLine(bottomRight, bottomLeft);
        painter.drawLine(bottomLeft, topLeft);
    }
};

} // namespace

class TestControlTable : public QObject
{
    Q_OBJECT

private slots:
    void frameIsItsLines_data()
    {
        QTest::addColumn<int>("ratio");
        QTest::newRow("one device pixel a pixel") << 1;
        QTest::newRow("two") << 2;
    }

    void frameIsItsLines()
    {
        QFETCH(int, ratio);
        Framed framed;
        framed.resize(330, 190);
        auto draw = [&](bool lines) {
            framed.lines = lines;
            QImage image(framed.size() * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::white);
            framed.render(&image);
            return image;
        };
        QCOMPARE(draw(false), draw(true));
    }
};

QTEST_MAIN(TestControlTable)
#include "TestControlTable.moc"
