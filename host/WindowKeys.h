#pragma once

#include <QObject>

class QKeyEvent;
class QTabWidget;
class QWidget;

namespace Plumo {

// The keys of the main window that Qt leaves to the program, watched for the whole
// application so that they reach the library's pages as well:
// - Return and the keypad's Enter press the focused push button, as Space does;
// - Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageDown and Ctrl+PageUp show the next or previous page
//   from anywhere in the window.
// A page chosen by these keys or by a click on its tab gives the focus to its first control,
// or to the one its panel marks as where typing starts, so that what is typed next reaches it. The
// arrow keys on the focused tab bar only browse the tabs: the focus stays on the tab bar, as Tab
// then enters the page shown.
class WindowKeys : public QObject
{
    Q_OBJECT
public:
    // Watches the window of `tabs`, and is deleted with it.
    explicit WindowKeys(QTabWidget* tabs);
    ~WindowKeys() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyPressed(QWidget* receiver, const QKeyEvent& key);
    void turnPage(int step);
    void focusFirstControl();

    QTabWidget* m_tabs;
};

} // namespace Plumo
