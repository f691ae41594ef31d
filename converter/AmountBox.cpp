/*
 * A line edit that rewrites a pasted amount before it goes in. Keyboard paste, middle click and
 * the context menu end in pasteFrom, which inserts what pasted returns; a drop calls pasted itself
 * and hands QLineEdit a rewritten event. Other key and mouse events go on to QLineEdit.
 */
#include "converter/AmountBox.h"

#include "common/DecimalSeparator.h"
#include "engine/PastedText.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <optional>

namespace Trelk {

AmountBox::AmountBox(const QString& text, QWidget* parent) : QLineEdit(text, parent) {}

QString AmountBox::pasted(const QString& text) const
{
    const std::optional<std::u16string> amount =
        PastedAmount(text.toStdU16String(), LocaleDecimalSeparator());
    // Text that PastedAmount finds no amount in goes in unchanged.
    return amount ? QString::fromStdU16String(*amount) : text;
}

void AmountBox::pasteFrom(QClipboard::Mode mode)
{
    if (isReadOnly())
        return;
    const QString text = QGuiApplication::clipboard()->text(mode);
    // As QLineEdit: an empty paste still replaces a selection.
    if (!text.isEmpty() || hasSelectedText())
        insert(pasted(text));
}

void AmountBox::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        // Ctrl+Shift+Insert pastes the selection under X11, as QLineEdit does.
        const bool selection = QGuiApplication::platformName() == QLatin1String("xcb") &&
                               event->key() == Qt::Key_Insert &&
                               event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
        pasteFrom(selection ? QClipboard::Selection : QClipboard::Clipboard);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void AmountBox::mouseReleaseEvent(QMouseEvent* event)
{
    // The press of the middle button has put the cursor where it was.
    if (event->button() == Qt::MiddleButton && !isReadOnly() &&
        QGuiApplication::clipboard()->supportsSelection()) {
        // Without a selection, insert adds the text at the cursor instead of replacing what was
        // selected.
        deselect();
        pasteFrom(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void AmountBox::dropEvent(QDropEvent* event)
{
    // Text moved within the box is no paste.
    if (event->source() == this || !event->mimeData()->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    // The event's own data is const, so QLineEdit gets a second event around this text-only copy,
    // which has to live until dropEvent returns.
    QMimeData rewritten;
    rewritten.setText(pasted(event->mimeData()->text()));
    QDropEvent drop(event->position(), event->possibleActions(), &rewritten, event->buttons(),
                    event->modifiers(), event->type());
    drop.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&drop);
    // The drag's source learns the outcome from the original event, so the action and acceptance
    // are copied back.
    event->setDropAction(drop.dropAction());
    event->setAccepted(drop.isAccepted());
}

void AmountBox::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    if (!menu)
        return;
    // The Paste action is the one that calls QLineEdit::paste (by name in Qt 6.4).
    for (QAction* action : menu->actions()) {
        // disconnect returns true only when it removed a connection, so this test both recognises
        // the action and stops QLineEdit's own paste from running beside pasteFrom.
        if (disconnect(action, SIGNAL(triggered()), this, SLOT(paste())) ||
            disconnect(action, &QAction::triggered, this, &QLineEdit::paste)) {
            action->setObjectName(QStringLiteral("edit-paste"));
            connect(action, &QAction::triggered, this,
                    [this] { pasteFrom(QClipboard::Clipboard); });
        }
    }
    // popup returns at once, so the menu must outlive this function and delete itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

} // namespace Trelk
