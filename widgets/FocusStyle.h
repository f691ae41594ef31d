#pragma once

#include <QColor>
#include <QPalette>
#include <QProxyStyle>
#include <initializer_list>

namespace Trelk {

// The style of every Plumo window: the one Qt would choose (Fusion on most desktops), with
// a keyboard focus that can be seen. Focus rings (tabs, radio buttons, check boxes) are
// drawn solid instead of faintly tinted, and text boxes, multi-line ones included, get a
// focus outline on their frame; each in a colour of at least 3:1 contrast against what is
// around it, in light and dark palettes alike. Nothing is placed differently: the
// indicators are drawn where the frames and rings already are.
class FocusStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // Wraps `base`, or the style Qt would choose when none is given; takes ownership.
    explicit FocusStyle(QStyle* base = nullptr);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The contrast ratio of two colours as WCAG defines it, from 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);

// The colour of a focus indicator: the palette's highlight, darkened or lightened just
// enough to stand at least 3:1 against each of `neighbours`.
QColor FocusColor(const QPalette& palette, std::initializer_list<QColor> neighbours);

// Marks a one-line box whose text cannot be used (a rate that is no positive number): the
// style draws a two-pixel outline of its own on the box's frame, red where the palette
// allows, at least 3:1 against the window and the box; a focus outline stays visible
// around it. Colour alone tells a screen reader nothing: the caller says why in the box's
// description.
void SetAttentionMark(QWidget* box, bool marked);
bool HasAttentionMark(const QWidget* box);
// The colour of that outline in `palette`.
QColor AttentionColor(const QPalette& palette);

} // namespace Trelk
