/*
 * Handles the keys, drops and pastes of a text box that holds one expression. The history is
 * walked with an index that is -1 while the user types; Up and Down reach it only from the outer
 * rows, and elsewhere move the cursor as usual. A recall replaces the whole text under a flag, so
 * that the textChanged handler does not take it for an edit. Pasted and dropped text meet in
 * insertFromMimeData, where a second flag, set around the drop, tells text moved within the line
 * from text that needs converting.
 */
#include "calculator/EntryLine.h"

#include "common/DecimalSeparator.h"
#include "engine/PastedText.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextLayout>
#include <utility>

namespace Trelk {

namespace {

// The row of the cursor's block that holds the cursor, and the count of its rows; a
// block not laid out yet is one row.
std::pair<int, int> cursorRow(const QTextCursor& cursor)
{
    const QTextLayout* layout = cursor.block().layout();
    if (!layout || layout->lineCount() == 0)
        return {0, 1};
    const QTextLine line = layout->lineForTextPosition(cursor.positionInBlock());
    return {line.isValid() ? line.lineNumber() : 0, layout->lineCount()};
}

} // namespace

EntryLine::EntryLine(QWidget* parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    // A long expression may have no blanks to wrap at, so it may break anywhere.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // An edit makes the shown line the one being typed.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_recalling)
            m_shown = -1;
    });
}

// An empty expression is not stored, but still ends a recall. Repeated expressions are stored each
// time.
void EntryLine::remember(const QString& expression)
{
    if (!expression.isEmpty())
        m_history.append(expression);
    m_shown = -1;
}

void EntryLine::forgetHistory()
{
    m_history.clear();
    m_typed.clear();
    // An index kept from before would point past the end of the emptied list.
    m_shown = -1;
}

void EntryLine::keyPressEvent(QKeyEvent* event)
{
    // Arrow keys on the keypad carry this modifier and must still count as plain ones. Shift+Up
    // keeps its modifier and goes to the base class, which extends the selection.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        emit returnPressed();
        return;
    case Qt::Key_Escape:
        if (modifiers == Qt::NoModifier) {
            event->accept();
            emit escapePressed();
            return;
        }
        break;
    case Qt::Key_Up:
        // recall() changes the text, so it is tested last, once the key and the row are known to
        // fit. When it finds nothing, the base class gets the key.
        if (modifiers == Qt::NoModifier && onFirstRow() && recall(-1)) {
            event->accept();
            return;
        }
        break;
    case Qt::Key_Down:
        if (modifiers == Qt::NoModifier && onLastRow() && recall(1)) {
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QPlainTextEdit::keyPressEvent(event);
}

bool EntryLine::onFirstRow() const
{
    const QTextCursor cursor = textCursor();
    return cursor.block() == document()->firstBlock() && cursorRow(cursor).first == 0;
}

bool EntryLine::onLastRow() const
{
    const QTextCursor cursor = textCursor();
    // Rows are counted after wrapping, so one long block can have several, and Down walks through
    // them before it recalls anything.
    const auto [row, rows] = cursorRow(cursor);
    return cursor.block() == document()->lastBlock() && row == rows - 1;
}

bool EntryLine::recall(int step)
{
    // The typed line counts as one place past the newest entry. With three entries, Up from typing
    // goes from 3 to 2, the newest; Down from there returns to 3, the typed line; a further Down
    // would be 4 and is refused.
    const qsizetype shown = m_shown < 0 ? m_history.size() : m_shown;
    const qsizetype next = shown + step;
    if (next < 0 || next > m_history.size() || next == shown)
        return false;
    // Saved only on leaving the typed line; later steps would otherwise overwrite it with a
    // recalled expression.
    if (m_shown < 0)
        m_typed = toPlainText();
    // Through the cursor, so that Undo brings back what was there.
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    m_recalling = true;
    cursor.insertText(next == m_history.size() ? m_typed : m_history[next]);
    m_recalling = false;
    m_shown = next == m_history.size() ? -1 : next;
    // Leaves the cursor at the end of the inserted text.
    setTextCursor(cursor);
    return true;
}

void EntryLine::dropEvent(QDropEvent* event)
{
    m_droppingOwn = event->source() == viewport() || event->source() == this;
    QPlainTextEdit::dropEvent(event);
    m_droppingOwn = false;
}

bool EntryLine::followsAnOperand() const
{
    // Counts from the start of the selection, since a paste replaces what is selected. "3 " gives
    // true, "3 + " gives false.
    const QString line = toPlainText().left(textCursor().selectionStart()).trimmed();
    if (line.isEmpty())
        return false;
    static const QString operators = QStringLiteral("+-*/\\^(");
    return !operators.contains(line.back());
}

void EntryLine::insertFromMimeData(const QMimeData* source)
{
    if (!source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QString text = source->text();
    if (!m_droppingOwn) {
        const char16_t separator = LocaleDecimalSeparator();
        // Tested on the text as it came, before the conversion below rewrites it.
        const bool amount = PastedAmount(text.toStdU16String(), separator).has_value();
        text = QString::fromStdU16String(PastedExpression(text.toStdU16String(), separator));
        // An amount's "+" is kept where it adds to what stands before it ("3" then "+5");
        // at the start of the line or after an operator it would only make an error.
        if (amount && text.startsWith(u'+') && !followsAnOperand())
            text.remove(0, 1);
    }
    // "\r\n" stands first so that the pair becomes one blank, not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|[\r\n\u2028\u2029\v\f]"));
    QMimeData flattened;
    flattened.setText(text.replace(lineBreak, QStringLiteral(" ")));
    QPlainTextEdit::insertFromMimeData(&flattened);
}

} // namespace Trelk
