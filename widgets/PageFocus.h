#pragma once

#include <QVariant>
#include <QWidget>

namespace Trelk {

// A panel marks the control where a person types first, when that is not its first one in
// Tab order: the host gives it the focus when the panel's page is chosen. A focus proxy on
// the panel would say as much, but Qt then makes the panel a Tab stop ahead of its controls.
inline constexpr char PageFocusProperty[] = "trelkPageFocus";

inline void MarkPageFocus(QWidget* control)
{
    control->setProperty(PageFocusProperty, true);
}

inline bool IsPageFocus(const QWidget* control)
{
    return control->property(PageFocusProperty).toBool();
}

} // namespace Trelk
