/*
 * Draws a push button whose caption wraps: the style paints the button without text, then the
 * caption goes on top with word wrap.
 */
#include "host/WrapButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace Plumo {

WrapButton::WrapButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

void WrapButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Left in, the text would be drawn by the style as well, beneath the wrapped one.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.drawItemText(area.adjusted(1, 1, -1, -1), Qt::AlignCenter | Qt::TextWordWrap, palette(),
                         isEnabled(), text(), QPalette::ButtonText);
}

} // namespace Plumo
