#include "option/SaveWait.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QValidator>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace Trelk {

namespace {

// Keeps a text box at the text it held when the wait began. A line edit runs its validator's
// fix-up over every change of its text, including setText and the accessibility interface's
// edits, which look at nothing else.
class HeldText final : public QValidator
{
public:
    HeldText(QString text, QObject* parent) : QValidator(parent), m_text(std::move(text)) {}

    State validate(QString& input, int& pos) const override
    {
        input = m_text;
        pos = std::min(pos, int(input.size()));
        return Acceptable;
    }

private:
    QString m_text;
};

} // namespace

SaveWait::SaveWait(QWidget* panel) : m_panel(panel), m_window(panel->window())
{
    m_window->installEventFilter(this);
}

SaveWait::~SaveWait()
{
    end();
}

void SaveWait::wait()
{
    if (!m_holding)
        hold();
    QCoreApplication::processEvents();
}

void SaveWait::hold()
{
    m_holding = true;
    m_handle = m_window->windowHandle();
    if (m_handle)
        m_handle->installEventFilter(this);
    // Only the outermost hidden part of a branch: a page that is not shown, not its keys.
    for (QWidget* part : m_window->findChildren<QWidget*>()) {
        if (part->window() == m_window && part->isHidden() && part->parentWidget()->isVisible() &&
            part->isEnabled()) {
            part->setEnabled(false);
            m_disabled.emplace_back(part);
        }
    }
    if (m_panel->isEnabled()) {
        m_focusBeforeWait = QApplication::focusWidget();
        m_panel->setEnabled(false);
        m_disabled.emplace_back(m_panel);
    }
    for (QLineEdit* box : m_panel->findChildren<QLineEdit*>()) {
        m_heldBoxes.push_back({box, box->validator()});
        box->setValidator(new HeldText(box->text(), this));
    }
}

bool SaveWait::end()
{
    if (m_ended)
        return m_closeWanted;
    m_ended = true;
    if (m_holding)
        QCoreApplication::processEvents();
    if (m_handle)
        m_handle->removeEventFilter(this);
    if (m_window)
        m_window->removeEventFilter(this);
    for (const HeldBox& held : m_heldBoxes) {
        if (held.box)
            held.box->setValidator(held.validator);
    }
    for (const QPointer<QWidget>& part : m_disabled) {
        if (part)
            part->setEnabled(true);
    }
    if (m_focusBeforeWait)
        m_focusBeforeWait->setFocus();
    return m_closeWanted;
}

bool SaveWait::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window.data() && event->type() == QEvent::Close) {
        m_closeWanted = true;
        event->ignore();
        return true;
    }
    if (watched == m_handle.data() && event->isInputEvent()) {
        // An accepted shortcut override keeps the key from being looked up as a shortcut;
        // the key itself then comes here too.
        if (event->type() == QEvent::ShortcutOverride)
            event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace Trelk
