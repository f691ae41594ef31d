#pragma once

#include <QWidget>

namespace Trelk {

// The calculator panel with its paper tape.
class TrelkPro : public QWidget
{
    Q_OBJECT
public:
    explicit TrelkPro(QWidget* parent = nullptr);
};

} // namespace Trelk
