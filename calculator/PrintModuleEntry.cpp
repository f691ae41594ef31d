#include "calculator/TapePrint.h"
#include "common/PrintModule.h"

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

bool choosePrinter(QWidget* parent, QPrinter& printer)
{
    QPrintDialog dialog(&printer, parent);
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

const Trelk::PrintModule module{createPrinter, destroyPrinter, choosePrinter, printerReady,
                                Trelk::PrintTape};

} // namespace

extern "C" __attribute__((visibility("default"))) const Trelk::PrintModule*
trelk_tape_print_module()
{
    return &module;
}
