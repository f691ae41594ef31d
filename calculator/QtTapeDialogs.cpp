#include "calculator/QtTapeDialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace Trelk {

QString QtTapeDialogs::saveFileName(QWidget* parent, const QString& lastName)
{
    // No filter, no default suffix and no title of its own; an existing file is replaced
    // without a question.
    return QFileDialog::getSaveFileName(parent, QString(), lastName, QString(), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

bool QtTapeDialogs::choosePrinter(QWidget* parent, QPrinter& printer)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialog.exec() == QDialog::Accepted;
}

void QtTapeDialogs::showMessage(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::warning(parent, title, text);
}

} // namespace Trelk
