#pragma once

#include <QClipboard>
#include <QLineEdit>

namespace Trelk {

// The converter's amount box: a paste of one amount as people copy it (grouping, a
// currency, the minus sign) puts in the number in the locale's form, whether it comes from
// the keyboard, the context menu, the middle button or a drop. Typing is untouched.
class AmountBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit AmountBox(const QString& text, QWidget* parent = nullptr);

    // Pastes the text of the clipboard or of the selection, as QLineEdit::paste does.
    void pasteFrom(QClipboard::Mode mode);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QString pasted(const QString& text) const;
};

} // namespace Trelk
