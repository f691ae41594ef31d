#pragma once

#include <QWidget>

namespace Trelk {

// A holder of controls that draws nothing and that screen readers know as a group by its
// accessible name. Qt presents a plain widget as a filler, which they pass over; this one
// is a grouping (a panel on AT-SPI), whose name Orca speaks when the focus moves into it.
class NamedGroup : public QWidget
{
    Q_OBJECT
public:
    explicit NamedGroup(QWidget* parent = nullptr);
};

} // namespace Trelk
