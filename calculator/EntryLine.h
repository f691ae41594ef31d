#pragma once

#include <QPlainTextEdit>
#include <QStringList>

namespace Trelk {

// The calculator's entry line: a box of several lines for one expression. Return or Enter
// asks for the result instead of starting a new line, Escape asks for the line to be
// emptied, and Up on the first row or Down on the last row bring back the expressions of
// this run. A paste puts an amount in the locale's form and pasted operators in their
// ASCII forms; pasted or dropped line breaks become blanks.
class EntryLine : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit EntryLine(QWidget* parent = nullptr);

    // Keeps an evaluated expression for Up and Down; forgetHistory() drops them all.
    void remember(const QString& expression);
    void forgetHistory();

signals:
    void returnPressed();
    void escapePressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    bool onFirstRow() const;
    bool onLastRow() const;
    // Whether something stands before the cursor that a "+" could add to.
    bool followsAnOperand() const;
    // Shows the expression `step` away from the one shown, the line being typed past the
    // newest; false when there is none.
    bool recall(int step);

    QStringList m_history;      // oldest first
    qsizetype m_shown = -1;     // the index of the expression shown, -1 while typing
    QString m_typed;            // the line being typed when Up first brought one back
    bool m_recalling = false;   // the line changes for a recall, not an edit
    bool m_droppingOwn = false; // text moved within the line is no paste
};

} // namespace Trelk
