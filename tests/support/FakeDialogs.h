#pragma once

#include "widgets/UserDialogs.h"

#include <QList>
#include <QQueue>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace PlumoTest {

// Stands in for every message and dialog while it lives, so that no test waits for a
// user: it answers from the answers queued for it and records what the program showed.
// With nothing queued, the user cancels.
class FakeDialogs final : public Trelk::UserDialogs
{
public:
    struct Message
    {
        QString title;
        QString text;
    };

    FakeDialogs();
    ~FakeDialogs() override;
    FakeDialogs(const FakeDialogs&) = delete;
    FakeDialogs& operator=(const FakeDialogs&) = delete;

    // The user's next answer to the save dialog; an empty name cancels it.
    void setNextFileName(const QString& name);
    // The user's next answer to the open dialog; an empty name cancels it.
    void setNextOpenFileName(const QString& name);
    // The user's next answer to the print dialog: print to a PDF file, pick a printer
    // that does not exist, or the CUPS queue `name`.
    void setNextPrintToPdf(const QString& path);
    void setNextUnusablePrinter();
    void setNextPrinter(const QString& name);
    // The user's next answer: print to a PDF file chosen in the dialog, then Cancel.
    void setNextCancelAfterPdf(const QString& path);
    // Whether the desktop takes the documents and addresses it is given.
    void setOpenUrlSucceeds(bool succeeds) { m_openSucceeds = succeeds; }

    // What was shown and asked, oldest first.
    QList<Message> shown;
    QStringList offeredNames; // the name each save dialog offered
    int openDialogs = 0;
    int printDialogs = 0;
    QList<QUrl> openedUrls;

    // The texts of the messages shown.
    QStringList messages() const;
    // Forgets what was shown and the answers not given yet.
    void clear();

    void showMessage(QWidget* parent, const QString& title, const QString& text,
                     Tone tone) override;
    QString saveFileName(QWidget* parent, const QString& lastName) override;
    QString openFileName(QWidget* parent) override;
    bool choosePrinter(QWidget* parent, QPrinter& printer) override;
    bool openUrl(const QUrl& url) override;

private:
    QQueue<QString> m_fileNames;
    QQueue<QString> m_openNames;
    // Each sets up the printer and tells whether the user accepted the dialog.
    QQueue<std::function<bool(QPrinter&)>> m_printers;
    bool m_openSucceeds = true;
};

} // namespace PlumoTest
