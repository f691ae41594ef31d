#include "widgets/FocusStyle.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace Trelk {

namespace {

constexpr double NeededContrast = 3.0;

double channel(double value)
{
    value /= 255.0;
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return 0.2126 * channel(rgb.red()) + 0.7152 * channel(rgb.green()) +
           0.0722 * channel(rgb.blue());
}

QColor mixed(const QColor& from, const QColor& to, double share)
{
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    const auto mix = [share](int x, int y) { return int(std::lround(x + (y - x) * share)); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

double weakestContrast(const QColor& color, std::initializer_list<QColor> neighbours)
{
    double weakest = 21.0;
    for (const QColor& neighbour : neighbours)
        weakest = std::min(weakest, ContrastRatio(color, neighbour));
    return weakest;
}

// `color`, or the first shade of it towards black or towards white that stands at least
// 3:1 against each of `neighbours`; the nearer one keeps more of its hue.
QColor standingOut(const QColor& color, std::initializer_list<QColor> neighbours)
{
    if (weakestContrast(color, neighbours) >= NeededContrast)
        return color;
    for (int step = 1; step <= 20; ++step) {
        const double share = step / 20.0;
        const QColor darker = mixed(color, Qt::black, share);
        const QColor lighter = mixed(color, Qt::white, share);
        const double dark = weakestContrast(darker, neighbours);
        const double light = weakestContrast(lighter, neighbours);
        if (dark >= NeededContrast || light >= NeededContrast)
            return dark >= light ? darker : lighter;
    }
    return weakestContrast(Qt::black, neighbours) >= weakestContrast(Qt::white, neighbours)
               ? QColor(Qt::black)
               : QColor(Qt::white);
}

constexpr char attentionProperty[] = "plumoAttentionMark";

// The widgets whose frame shows the focus: text boxes that are scroll areas (the frame of a
// one-line box already does in the base style).
bool framesItsFocus(const QWidget* widget)
{
    return qobject_cast<const QAbstractScrollArea*>(widget) != nullptr &&
           (widget->focusPolicy() & Qt::TabFocus);
}

// A one-pixel outline just inside `rect`.
void outline(QPainter* painter, const QRect& rect, const QColor& color)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(color, 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

// A box's focus outline, on its frame: a colour that stands out against the window around
// the box and the box's own background where one does; where none does (a grey box on a
// dark window), one that stands out against the window, which outlines the box.
void boxOutline(QPainter* painter, const QRect& rect, const QPalette& palette)
{
    const QColor window = palette.color(QPalette::Window);
    QColor color = FocusColor(palette, {window, palette.color(QPalette::Base)});
    if (ContrastRatio(color, window) < NeededContrast)
        color = FocusColor(palette, {window});
    outline(painter, rect, color);
}

} // namespace

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor FocusColor(const QPalette& palette, std::initializer_list<QColor> neighbours)
{
    return standingOut(palette.color(QPalette::Active, QPalette::Highlight), neighbours);
}

void SetAttentionMark(QWidget* box, bool marked)
{
    if (HasAttentionMark(box) == marked)
        return;
    box->setProperty(attentionProperty, marked);
    box->update();
}

bool HasAttentionMark(const QWidget* box)
{
    return box && box->property(attentionProperty).toBool();
}

QColor AttentionColor(const QPalette& palette)
{
    return standingOut(QColor(204, 0, 0),
                       {palette.color(QPalette::Window), palette.color(QPalette::Base)});
}

namespace {

// Qt's cache keys write numbers as hexadecimal digits, byte by byte in memory order (from
// the lowest on the machines Plumo is built for), the low digit of each byte first.
template <typename T> void appendHex(QString& key, T value)
{
    static constexpr char16_t digits[] = u"0123456789abcdef";
    for (std::size_t i = 0; i < sizeof value; ++i) {
        const auto byte = unsigned((value >> (8 * i)) & 0xff);
        key += QChar(digits[byte & 0xf]);
        key += QChar(digits[byte >> 4]);
    }
}

// Fusion draws a group box's frame from a picture that it loads by name, without a format:
// Qt then loads every image format plugin to ask whether it reads the file, at every start
// of a program whose first page has a group box. Read by Qt's own PNG reader, the picture
// goes into the pixmap cache under the keys that Qt looks for before it loads the file (Qt
// 6.4's key for a loaded file, and the name later versions use), so the plugins stay
// unloaded. A key that does not match another Qt version costs only what it cost before.
void cacheGroupBoxFrame()
{
    static bool cached = false;
    if (cached)
        return;
    cached = true;
    const QString path =
        QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
    const QFileInfo info(path);
    if (!info.exists())
        return;
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    const QPixmap picture = QPixmap::fromImage(reader.read());
    if (picture.isNull())
        return;
    QString key = QStringLiteral("qt_pixmap") + info.absoluteFilePath();
    appendHex(key, uint(info.lastModified().toSecsSinceEpoch()));
    appendHex(key, quint64(info.size()));
    appendHex(key, uint(0)); // a pixmap, not a bitmap
    QPixmapCache::insert(key, picture);
    QPixmapCache::insert(QStringLiteral("fusion_groupbox"), picture);
}

bool isFusion(const QStyle* style)
{
    return style->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

} // namespace

FocusStyle::FocusStyle(QStyle* base) : QProxyStyle(base) {}

void FocusStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const
{
    if (element == PE_FrameFocusRect) {
        // As the base style: a ring once the keyboard has moved the focus.
        if (!(option->state & State_KeyboardFocusChange))
            return;
        const QPalette& palette = option->palette;
        outline(painter, option->rect,
                FocusColor(palette,
                           {palette.color(QPalette::Window), palette.color(QPalette::Button)}));
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element != PE_PanelLineEdit)
        return;
    const bool focused = (option->state & State_HasFocus) && (option->state & State_Enabled);
    if (HasAttentionMark(widget)) {
        // Inside the focus outline, which keeps the frame's edge.
        const QColor color = AttentionColor(option->palette);
        const int inset = focused ? 1 : 0;
        outline(painter, option->rect.adjusted(inset, inset, -inset, -inset), color);
        outline(painter, option->rect.adjusted(inset + 1, inset + 1, -inset - 1, -inset - 1),
                color);
    }
    if (focused)
        boxOutline(painter, option->rect, option->palette);
}

void FocusStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    // The base style tints a focused tab faintly; a ring inside it shows it. A tab bar takes
    // the focus only from the keyboard or at start, never from a click.
    if (element == CE_TabBarTabLabel && (option->state & State_HasFocus)) {
        const QPalette& palette = option->palette;
        outline(painter, option->rect.adjusted(3, 3, -3, -3),
                FocusColor(palette,
                           {palette.color(QPalette::Window), palette.color(QPalette::Button)}));
    }
    if (element == CE_ShapedFrame && widget && widget->hasFocus() && framesItsFocus(widget))
        boxOutline(painter, option->rect, option->palette);
}

void FocusStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    if (qobject_cast<QGroupBox*>(widget) && isFusion(baseStyle()))
        cacheGroupBoxFrame();
    // A scroll area's frame is not repainted when the focus comes or goes.
    if (qobject_cast<QAbstractScrollArea*>(widget))
        widget->installEventFilter(this);
}

void FocusStyle::unpolish(QWidget* widget)
{
    if (qobject_cast<QAbstractScrollArea*>(widget))
        widget->removeEventFilter(this);
    QProxyStyle::unpolish(widget);
}

bool FocusStyle::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        static_cast<QWidget*>(watched)->update();
    return QProxyStyle::eventFilter(watched, event);
}

} // namespace Trelk
