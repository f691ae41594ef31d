/*
 * Answers the program's dialog calls from three first-in, first-out queues, for save names, open
 * names and print set-ups, and records the calls in public members that tests read. The setNext
 * methods fill the queues before the code under test runs, and a request for a file name or a
 * printer then takes one answer off its queue. Print answers are stored as functions because the
 * printer they change is only known once the dialog is asked for.
 */
#include "tests/support/FakeDialogs.h"

#include <QPrinter>

namespace PlumoTest {

FakeDialogs::FakeDialogs()
{
    Trelk::SetDialogsForTesting(this);
}

FakeDialogs::~FakeDialogs()
{
    Trelk::SetDialogsForTesting(nullptr);
}

void FakeDialogs::setNextFileName(const QString& name)
{
    m_fileNames.enqueue(name);
}

void FakeDialogs::setNextOpenFileName(const QString& name)
{
    m_openNames.enqueue(name);
}

void FakeDialogs::setNextPrintToPdf(const QString& path)
{
    m_printers.enqueue([path](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });
}

void FakeDialogs::setNextCancelAfterPdf(const QString& path)
{
    // The printer is already switched to the PDF file when this returns false, so a caller that
    // printed regardless of the result would write to `path`.
    m_printers.enqueue([path](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return false;
    });
}

void FakeDialogs::setNextUnusablePrinter()
{
    m_printers.enqueue([](QPrinter& printer) {
        printer.setOutputFileName(QString());
        printer.setPrinterName(QStringLiteral("plumo-no-such-printer"));
        return true;
    });
}

void FakeDialogs::setNextPrinter(const QString& name)
{
    m_printers.enqueue([name](QPrinter& printer) {
        printer.setOutputFileName(QString());
        printer.setPrinterName(name);
        return true;
    });
}

QStringList FakeDialogs::messages() const
{
    QStringList texts;
    for (const Message& message : shown)
        texts << message.text;
    return texts;
}

void FakeDialogs::clear()
{
    shown.clear();
    offeredNames.clear();
    openDialogs = 0;
    printDialogs = 0;
    openedUrls.clear();
    m_fileNames.clear();
    m_openNames.clear();
    m_printers.clear();
    // Back to the initial value, so that a refusal set through setOpenUrlSucceeds() does not
    // outlast the clearing.
    m_openSucceeds = true;
}

void FakeDialogs::showMessage(QWidget*, const QString& title, const QString& text, Tone)
{
    shown.append({title, text});
}

QString FakeDialogs::saveFileName(QWidget*, const QString& lastName)
{
    offeredNames << lastName;
    return m_fileNames.isEmpty() ? QString() : m_fileNames.dequeue();
}

QString FakeDialogs::openFileName(QWidget*)
{
    ++openDialogs;
    return m_openNames.isEmpty() ? QString() : m_openNames.dequeue();
}

bool FakeDialogs::choosePrinter(QWidget*, QPrinter& printer)
{
    ++printDialogs;
    if (m_printers.isEmpty())
        return false;
    // The answer leaves the queue before it runs, and its result stands for the user's OK or
    // Cancel.
    return m_printers.dequeue()(printer);
}

bool FakeDialogs::openUrl(const QUrl& url)
{
    openedUrls << url;
    return m_openSucceeds;
}

} // namespace PlumoTest
