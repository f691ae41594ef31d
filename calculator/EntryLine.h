#pragma once

#include <QPlainTextEdit>

namespace Trelk {

// The calculator's entry line: a box of several lines for one expression. Return or Enter
// asks for the result instead of starting a new line, and pasted or dropped line breaks
// become blanks.
class EntryLine : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit EntryLine(QWidget* parent = nullptr);

signals:
    void returnPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
};

} // namespace Trelk
