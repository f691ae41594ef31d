/*
 * Makes a label behave like a button: mouse, keyboard and screen reader presses all end in the
 * clicked signal. The left button and Space are armed when they go down, each in its own flag, and
 * act only on release, while Return and Enter act on the press. The first label constructed also
 * installs the factory through which Qt obtains the accessible interface, whose press action calls
 * click().
 */
#include "host/ClickLabel.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace Plumo {

namespace {

// What screen readers see of a ClickLabel: its role, its caption (or accessible name) and a
// press action, besides the focus action every focusable widget has.
class AccessibleClickLabel : public QAccessibleWidget
{
public:
    explicit AccessibleClickLabel(ClickLabel* label)
        : QAccessibleWidget(label, label->accessibleRole())
    {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && label()->accessibleName().isEmpty())
            return label()->text();
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override
    {
        if (actionName == pressAction())
            label()->click();
        else
            QAccessibleWidget::doAction(actionName);
    }

    QStringList keyBindingsForAction(const QString& actionName) const override
    {
        if (actionName == pressAction())
            return {QStringLiteral("Return"), QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(actionName);
    }

private:
    // The cast holds because the constructor accepts nothing but a ClickLabel.
    ClickLabel* label() const { return static_cast<ClickLabel*>(widget()); }
};

// Qt tries an object's own class name first and then those of its base classes, so subclasses get
// this interface too. Returning nullptr leaves the object to other factories.
QAccessibleInterface* accessibleClickLabel(const QString& className, QObject* object)
{
    if (className == QLatin1String(ClickLabel::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new AccessibleClickLabel(static_cast<ClickLabel*>(object));
    return nullptr;
}

} // namespace

ClickLabel::ClickLabel(QAccessible::Role role, QWidget* parent) : QLabel(parent), m_role(role)
{
    // A static initializer runs once per process, so later labels do not install the factory
    // again.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleClickLabel);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void ClickLabel::click()
{
    emit clicked();
}

void ClickLabel::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // The press must have begun on this label and the release must fall inside it, so dragging off
    // cancels. The flag is cleared before the signal goes out, and no member is touched after the
    // slots have run.
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        emit clicked();
}

// Return and Enter act at once; Space on its release, as on a push button.
void ClickLabel::keyPressEvent(QKeyEvent* event)
{
    // Enter on the number pad carries the keypad modifier, which is masked out here; with Ctrl,
    // Shift or Alt held the key goes to QLabel.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->accept();
        // Repeats are accepted but ignored, so holding the key down clicks once.
        if (!event->isAutoRepeat())
            click();
        return;
    }
    if (plain && event->key() == Qt::Key_Space) {
        event->accept();
        if (!event->isAutoRepeat())
            m_spacePressed = true;
        return;
    }
    QLabel::keyPressEvent(event);
}

void ClickLabel::keyReleaseEvent(QKeyEvent* event)
{
    // A held key also sends repeated release events; only the real release, after a press seen
    // here, clicks.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && m_spacePressed) {
        m_spacePressed = false;
        event->accept();
        click();
        return;
    }
    QLabel::keyReleaseEvent(event);
}

// A Space released elsewhere presses nothing, as on a push button.
void ClickLabel::focusOutEvent(QFocusEvent* event)
{
    m_spacePressed = false;
    QLabel::focusOutEvent(event);
}

// Looks as before until it has the focus, which the style marks as on a button.
void ClickLabel::paintEvent(QPaintEvent* event)
{
    // The label is painted first so that the focus frame lies on top of it.
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = palette().color(backgroundRole());
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

} // namespace Plumo
