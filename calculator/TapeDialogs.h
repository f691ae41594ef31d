#pragma once

class QPrinter;
class QString;
class QWidget;

namespace Trelk {

// The print and save dialogs and the message box of the calculator panel. Tests put their
// own in place of the Qt ones so that no modal dialog ever opens there.
class TapeDialogs
{
public:
    virtual ~TapeDialogs() = default;

    // The chosen file name, or an empty text when the user cancels.
    virtual QString saveFileName(QWidget* parent, const QString& lastName) = 0;
    // Lets the user set up the printer; false when the user cancels.
    virtual bool choosePrinter(QWidget* parent, QPrinter& printer) = 0;
    virtual void showMessage(QWidget* parent, const QString& title, const QString& text) = 0;
};

} // namespace Trelk
