#pragma once

#include <QAccessible>
#include <QLabel>

namespace Plumo {

// A label or picture that acts when clicked, as the About box's OK label and logo do. It
// takes the focus like a button, Return, Enter and Space press it, and screen readers see
// it as a button or a link with a press action.
class ClickLabel : public QLabel
{
    Q_OBJECT
public:
    // `role` is QAccessible::Button or QAccessible::Link.
    explicit ClickLabel(QAccessible::Role role, QWidget* parent = nullptr);

    QAccessible::Role accessibleRole() const { return m_role; }
    // Acts as a click does.
    void click();

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QAccessible::Role m_role;
    bool m_pressed = false;
    bool m_spacePressed = false;
};

} // namespace Plumo
