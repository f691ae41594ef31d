/*
 * Paints the key pictures in code. Each public function hands a drawing routine to drawnIcon,
 * which runs it once per pixmap size and collects the results in one QIcon. The routines work in
 * 16 x 16 units and know nothing of the real size.
 */
#include "calculator/KeyIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace Trelk {

namespace {

// Outline colour of the printer and the disk. drawRoot has a parameter of the same name that hides
// it.
const QColor ink(48, 48, 48);

// Draws a 16 x 16 design at several sizes, so that it stays sharp on high-DPI screens.
QIcon drawnIcon(const std::function<void(QPainter&)>& draw)
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / 16.0, size / 16.0);
        draw(painter);
        // Painting must end before the pixmap is handed on, because the painter is still active on
        // it until then.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

void drawRoot(QPainter& p, const QColor& ink)
{
    QPainterPath sign;
    sign.moveTo(1.5, 9.0);
    sign.lineTo(3.5, 8.0);
    sign.lineTo(6.5, 14.0);
    sign.lineTo(10.0, 2.0);
    sign.lineTo(15.0, 2.0);
    p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(sign);
}

void drawPrinter(QPainter& p)
{
    // A pen 1 unit wide centred on a .5 coordinate fills whole pixels at size 16, which keeps
    // straight edges crisp.
    p.setPen(QPen(ink, 1.0));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 7, 5)); // paper going in
    p.setBrush(QColor(150, 150, 150));
    p.drawRoundedRect(QRectF(1.5, 5.5, 13, 6.5), 1.5, 1.5);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 9.5, 7, 5)); // the printed sheet
    p.drawLine(QPointF(6, 11.5), QPointF(10, 11.5));
    p.drawLine(QPointF(6, 13), QPointF(9, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 180, 80));
    p.drawEllipse(QPointF(12.5, 7.5), 0.8, 0.8);
}

void drawDisk(QPainter& p)
{
    QPainterPath body;
    body.moveTo(1.5, 1.5);
    body.lineTo(12.5, 1.5);
    body.lineTo(14.5, 3.5);
    body.lineTo(14.5, 14.5);
    body.lineTo(1.5, 14.5);
    body.closeSubpath();
    p.setPen(QPen(ink, 1.0));
    p.setBrush(QColor(52, 101, 164));
    p.drawPath(body);
    p.setBrush(QColor(210, 210, 210));
    p.drawRect(QRectF(4.5, 1.5, 7, 4.5)); // shutter
    p.setBrush(ink);
    p.drawRect(QRectF(9, 2.5, 1.5, 2.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 8.5, 9, 6)); // label
}

} // namespace

QIcon rootIcon(const QColor& ink)
{
    // The icon themes have no square root sign.
    return drawnIcon([&ink](QPainter& p) { drawRoot(p, ink); });
}

QIcon printerIcon()
{
    return drawnIcon(drawPrinter);
}

QIcon diskIcon()
{
    return drawnIcon(drawDisk);
}

} // namespace Trelk
