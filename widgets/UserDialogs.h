#pragma once

#include <QString>

class QPrinter;
class QUrl;
class QWidget;

namespace Trelk {

// Everything that talks to the user outside a window: messages, the file and print
// dialogs, and handing a document or web address to the desktop. The host and the panels
// all go through Dialogs(); tests put one stand-in in its place.
class UserDialogs
{
public:
    enum class Tone
    {
        Information,
        Warning
    };

    virtual ~UserDialogs() = default;

    // Shows the message and returns at once: the message is non-modal, so the rest of the
    // program stays usable and closing the main window still ends it.
    virtual void showMessage(QWidget* parent, const QString& title, const QString& text,
                             Tone tone) = 0;
    // The chosen file name, or an empty text when the user cancels.
    virtual QString saveFileName(QWidget* parent, const QString& lastName) = 0;
    // The name of an existing file the user chose to read, or an empty text on cancel.
    virtual QString openFileName(QWidget* parent) = 0;
    // Lets the user set up the printer; false when the user cancels.
    virtual bool choosePrinter(QWidget* parent, QPrinter& printer) = 0;
    // Whether the desktop took the request.
    virtual bool openUrl(const QUrl& url) = 0;
};

// The dialogs in use: the system's, unless a test put its own in place. Messages go through
// ShowMessage (widgets/UserMessages.h), which puts them into words.
UserDialogs& Dialogs();

// A null pointer restores the system's dialogs. The caller keeps ownership.
void SetDialogsForTesting(UserDialogs* dialogs);

} // namespace Trelk
