#pragma once

#include "widgets/InterfaceFont.h"
#include "widgets/Twips.h"

#include <QFont>
#include <QPainter>
#include <QString>
#include <QWidget>
#include <array>
#include <cstddef>
#include <type_traits>

// Every window is built from one table of its controls: a row per control with the member
// it fills, its name, kind, caption and place in twips. The window's own code creates a
// control of each kind; these helpers name it, place it and keep it in its member, so no
// window looks a control up by its name.
namespace Trelk {

// A place in twips.
struct Place
{
    int left, top, width, height;

    // In logical pixels, measured from `originTop` twips down.
    QRect rect(int originTop = 0) const { return twipsRect(left, top - originTop, width, height); }
};

// "Num" or, in a control array, "Num(3)".
inline QString controlName(const char* name, int index)
{
    const QString base = QString::fromLatin1(name);
    return index < 0 ? base : QStringLiteral("%1(%2)").arg(base).arg(index);
}

// Puts a created control into the member of `owner` that keeps it.
template <typename Owner> using Slot = void (*)(Owner& owner, QWidget* control, int index);

namespace detail {

template <typename T> struct MemberOf;
template <typename O, typename T> struct MemberOf<T O::*>
{
    using Owner = O;
    using Type = T;
};

template <typename T> struct IsArray : std::false_type
{};
template <typename T, std::size_t N> struct IsArray<std::array<T, N>> : std::true_type
{};

template <typename Pointer> Pointer as(QWidget* control)
{
    auto* typed = dynamic_cast<Pointer>(control);
    Q_ASSERT_X(typed, "Trelk::into", "the row's kind does not match its member");
    return typed;
}

} // namespace detail

// The slot of a pointer member, or of a std::array member whose element is the row's
// index: `into<&TrelkPro::Num>`.
template <auto Member>
void into(typename detail::MemberOf<decltype(Member)>::Owner& owner, QWidget* control, int index)
{
    using T = typename detail::MemberOf<decltype(Member)>::Type;
    if constexpr (detail::IsArray<T>::value)
        (owner.*Member).at(std::size_t(index)) = detail::as<typename T::value_type>(control);
    else
        owner.*Member = detail::as<T>(control);
}

template <typename Owner, typename Kind> struct ControlRow
{
    Slot<Owner> slot; // nullptr for a control that no member keeps
    const char* name;
    int index; // -1 outside control arrays
    Kind kind;
    const char16_t* caption;
    Place place;
    const char* toolTip = nullptr;
    const char* accessibleName = nullptr;
};

// Creates the control of every row with `make(row)`, names and places it, gives it its
// tip and accessible name, and puts it into its member. Places are measured from
// `originTop` twips down, for rows given from another origin than the control's parent.
template <typename Owner, typename Kind, std::size_t N, typename Make>
void buildControls(Owner& owner, const ControlRow<Owner, Kind> (&rows)[N], Make make,
                   int originTop = 0)
{
    for (const ControlRow<Owner, Kind>& row : rows) {
        QWidget* control = make(row);
        control->setObjectName(controlName(row.name, row.index));
        control->setGeometry(row.place.rect(originTop));
        if (row.toolTip)
            control->setToolTip(QString::fromUtf8(row.toolTip));
        if (row.accessibleName)
            control->setAccessibleName(QString::fromUtf8(row.accessibleName));
        if (row.slot)
            row.slot(owner, control, row.index);
    }
}

// The system's sans-serif face stands in for the fonts the layouts name; under a locale
// whose own face is Chinese, Japanese or Korean, a Latin one comes first.
inline QFont sansSerif(qreal pointSize, bool bold = false)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return LatinFirst(font);
}

// `base` at another size.
inline QFont resized(QFont base, qreal pointSize, bool bold = false)
{
    base.setPointSizeF(pointSize);
    base.setBold(bold);
    return base;
}

// The four lines of a bordered frame, given by its edges in twips, in the window's text
// colour.
inline void drawFrame(QWidget& window, int left, int top, int right, int bottom)
{
    QPainter painter(&window);
    const QColor color = window.palette().color(QPalette::WindowText);
    const QPoint topLeft(twips(left), twips(top)), bottomRight(twips(right), twips(bottom));
    const QPoint topRight(bottomRight.x(), topLeft.y()), bottomLeft(topLeft.x(), bottomRight.y());
    painter.setPen(color);
    painter.drawLine(topLeft, topRight);
    painter.drawLine(topRight, bottomRight);
    painter.drawLine(bottomRight, bottomLeft);
    painter.drawLine(bottomLeft, topLeft);
}

} // namespace Trelk
