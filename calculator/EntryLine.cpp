/*
 * Keeps typed Return or Enter and pasted line breaks out of the entry text, and leaves other input
 * to QPlainTextEdit.
 */
#include "calculator/EntryLine.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QRegularExpression>

namespace Trelk {

EntryLine::EntryLine(QWidget* parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void EntryLine::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        emit returnPressed();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void EntryLine::insertFromMimeData(const QMimeData* source)
{
    if (!source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // CR LF comes first in the pattern so that the pair becomes one blank: "1\r\n+2" turns into "1
    // +2", not into two blanks.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|[\r\n\u2028\u2029\v\f]"));
    QMimeData flattened;
    flattened.setText(source->text().replace(lineBreak, QStringLiteral(" ")));
    QPlainTextEdit::insertFromMimeData(&flattened);
}

} // namespace Trelk
