/*
 * Paints a rounded rectangle in one colour and lets mouse events pass through.
 */
#include "host/RoundedShape.h"

#include <QPainter>

namespace Plumo {

RoundedShape::RoundedShape(QColor color, QWidget* parent) : QWidget(parent), m_color(color)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RoundedShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_color, 1));
    painter.setBrush(m_color);
    const qreal radius = qMin(width(), height()) / 4.0;
    // The half-pixel inset keeps the 1-pixel border inside the widget: a width of 40 is drawn from
    // 0.5 to 39.5.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

} // namespace Plumo
