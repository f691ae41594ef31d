#include "host/WindowKeys.h"

#include "widgets/PageFocus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace Plumo {

WindowKeys::WindowKeys(QTabWidget* tabs) : QObject(tabs), m_tabs(tabs)
{
    qApp->installEventFilter(this);
}

WindowKeys::~WindowKeys()
{
    qApp->removeEventFilter(this);
}

bool WindowKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // A key goes to the focus widget first, then to its parents while none accepts it:
        // only the first of these deliveries counts. Popups and other windows keep their keys.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget == QApplication::focusWidget() &&
            widget->window() == m_tabs->window() &&
            keyPressed(widget, *static_cast<QKeyEvent*>(event)))
            return true;
    } else if (event->type() == QEvent::MouseButtonRelease && watched == m_tabs->tabBar()) {
        // The tab bar changes the page on the press; the release on the tab of the page now
        // shown completes the choice, also of the page that was already shown.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            m_tabs->tabBar()->tabAt(mouse->position().toPoint()) == m_tabs->currentIndex())
            focusFirstControl();
    }
    return QObject::eventFilter(watched, event);
}

bool WindowKeys::keyPressed(QWidget* receiver, const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        auto* button = qobject_cast<QPushButton*>(receiver);
        if (!button || modifiers != Qt::NoModifier)
            return false;
        // Held down, the key presses once, as Space does.
        if (!key.isAutoRepeat() && button->isEnabled())
            button->click();
        return true;
    }
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (!(modifiers & Qt::ControlModifier) ||
            (modifiers & (Qt::AltModifier | Qt::MetaModifier)))
            return false;
        turnPage(key.key() == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier) ? -1 : 1);
        return true;
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
        if (modifiers != Qt::ControlModifier)
            return false;
        turnPage(key.key() == Qt::Key_PageDown ? 1 : -1);
        return true;
    default:
        return false;
    }
}

void WindowKeys::turnPage(int step)
{
    const int count = m_tabs->count();
    if (count == 0)
        return;
    m_tabs->setCurrentIndex((m_tabs->currentIndex() + step + count) % count);
    focusFirstControl();
}

// The control that a panel of the page shown marks as where typing starts; otherwise the one
// that Tab from the tab bar reaches, the first in the focus chain that lies on the page and
// takes Tab focus. A page without one leaves the focus where it is.
void WindowKeys::focusFirstControl()
{
    QWidget* page = m_tabs->currentWidget();
    QWidget* bar = m_tabs->tabBar();
    if (!page)
        return;
    const auto takesFocus = [](const QWidget* control) {
        return (control->focusPolicy() & Qt::TabFocus) && !control->focusProxy() &&
               control->isVisible() && control->isEnabled();
    };
    for (QWidget* control : page->findChildren<QWidget*>()) {
        if (Trelk::IsPageFocus(control) && takesFocus(control)) {
            control->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    for (QWidget* control = bar->nextInFocusChain(); control != bar;
         control = control->nextInFocusChain()) {
        if (page->isAncestorOf(control) && takesFocus(control)) {
            control->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

} // namespace Plumo
