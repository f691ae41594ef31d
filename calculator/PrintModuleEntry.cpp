#include "calculator/CupsJob.h"
#include "calculator/TapePrint.h"
#include "widgets/PrintModule.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {

QPrinter* createPrinter()
{
    return new QPrinter(QPrinter::HighResolution);
}

void destroyPrinter(QPrinter* printer)
{
    delete printer;
}

// The tape is printed whole. With the page-range option off, Qt 6.4's dialog still offers
// "Pages from ... to", "Pages" and the page set in its "Pages" group whenever it was built
// with CUPS, as a CUPS job option that a print to a PDF file ignores: the group goes, and
// "Print all" stays chosen.
class WholeTapePrintDialog final : public QPrintDialog
{
public:
    using QPrintDialog::QPrintDialog;

    void setVisible(bool visible) override
    {
        // Qt brings the group back each time the dialog is shown.
        QPrintDialog::setVisible(visible);
        if (!visible)
            return;
        if (auto* pages = findChild<QWidget*>(QStringLiteral("gbPrintRange")))
            pages->hide();
    }
};

bool choosePrinter(QWidget* parent, QPrinter& printer)
{
    WholeTapePrintDialog dialog(&printer, parent);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialog.exec() == QDialog::Accepted;
}

bool printerReady(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat
               ? !printer.outputFileName().isEmpty()
               : printer.isValid() && !printer.printerName().isEmpty();
}

const Trelk::PrintModule module{
    .createPrinter = createPrinter,
    .destroyPrinter = destroyPrinter,
    .choosePrinter = choosePrinter,
    .printerReady = printerReady,
    .printTape = Trelk::PrintTape,
    .followJob = Trelk::FollowCupsJob,
};

} // namespace

extern "C" __attribute__((visibility("default"))) const Trelk::PrintModule*
trelk_tape_print_module()
{
    return &module;
}
