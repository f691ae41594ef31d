#pragma once

#include <QPushButton>

namespace Plumo {

// A push button whose caption wraps onto several lines inside the button.
class WrapButton : public QPushButton
{
    Q_OBJECT
public:
    explicit WrapButton(const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace Plumo
