#include "widgets/UserDialogs.h"

#include "widgets/PrintModule.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QUrl>

namespace Trelk {

namespace {

class SystemDialogs final : public UserDialogs
{
public:
    void showMessage(QWidget* parent, const QString& title, const QString& text, Tone tone) override
    {
        const QMessageBox::Icon icon =
            tone == Tone::Warning ? QMessageBox::Warning : QMessageBox::Information;
        // The same message again (a conversion chosen over and over) brings the open one to
        // the front instead of piling up copies.
        m_open.removeIf([](const QPointer<QMessageBox>& box) { return box.isNull(); });
        for (QMessageBox* open : std::as_const(m_open)) {
            if (open->isVisible() && open->icon() == icon && open->windowTitle() == title &&
                open->text() == text) {
                open->raise();
                open->activateWindow();
                return;
            }
        }
        auto* box = new QMessageBox(icon, title, text, QMessageBox::Ok, parent);
        box->setObjectName(QStringLiteral("PlumoMessage"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        // QMessageBox makes itself modal; a message must not hold up the windows.
        box->setWindowModality(Qt::NonModal);
        box->show();
        m_open.append(box);
    }

    QString saveFileName(QWidget* parent, const QString& lastName) override
    {
        // No filter, no default suffix and no title of its own; an existing file is
        // replaced without a question.
        QFileDialog dialog(parent);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (!lastName.isEmpty())
            dialog.selectFile(lastName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().constFirst();
    }

    QString openFileName(QWidget* parent) override
    {
        QFileDialog dialog(parent);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().constFirst();
    }

    bool choosePrinter(QWidget* parent, QPrinter& printer) override
    {
        // The dialog is in the print module, like the printer it sets up: whoever made the
        // printer has loaded it already, so a module missing now only cancels.
        const Result<const PrintModule*> module = LoadPrintModule();
        return module.ok() && module.value->choosePrinter(parent, printer);
    }

    bool openUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }

private:
    QList<QPointer<QMessageBox>> m_open;
};

UserDialogs*& replacement()
{
    static UserDialogs* dialogs = nullptr;
    return dialogs;
}

} // namespace

UserDialogs& Dialogs()
{
    static SystemDialogs system;
    return replacement() ? *replacement() : system;
}

void SetDialogsForTesting(UserDialogs* dialogs)
{
    replacement() = dialogs;
}

} // namespace Trelk
