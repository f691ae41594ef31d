#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

class QLineEdit;
class QValidator;
class QWidget;
class QWindow;

namespace Trelk {

// What a save does to its window while it waits for another program's lock. The window
// keeps painting and its timers run. Input aimed at it is dropped, not kept for later, when it
// would act on a state the user never saw. Accessibility clients act through calls, not
// input: the panel that saves is disabled, and so is every part of the window that is not
// shown (another page), since Qt's accessible actions check that a control is enabled; the
// panel's text boxes keep their text, since a line edit's accessible edits check nothing but
// its validator. A request to close the window, from its close button, the window manager or
// the compositor, is kept for the caller to answer when the save has ended.
class SaveWait : public QObject
{
public:
    // For a save of `panel`: from now on a close of its window is kept for the save's end.
    explicit SaveWait(QWidget* panel);
    ~SaveWait() override;
    SaveWait(const SaveWait&) = delete;
    SaveWait& operator=(const SaveWait&) = delete;

    // Runs every few milliseconds while the lock is taken.
    void wait();
    // Gives the window back; true when it was asked to close meanwhile. What reached the
    // program by now is still taken as arriving during the wait.
    bool end();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void hold();

    QWidget* m_panel;
    QPointer<QWidget> m_window;
    QPointer<QWindow> m_handle;
    bool m_holding = false;
    bool m_ended = false;
    bool m_closeWanted = false;
    QPointer<QWidget> m_focusBeforeWait;
    std::vector<QPointer<QWidget>> m_disabled;
    struct HeldBox
    {
        QPointer<QLineEdit> box;
        QPointer<const QValidator> validator;
    };
    std::vector<HeldBox> m_heldBoxes;
};

} // namespace Trelk
