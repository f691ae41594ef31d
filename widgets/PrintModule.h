#pragma once

#include "common/MessageText.h"
#include "common/Result.h"

#include <QString>
#include <memory>

class QPrinter;
class QWidget;

namespace Trelk {

// What became of a print, as far as it is known yet.
struct PrintOutcome
{
    enum class State
    {
        Done,   // printed, or nothing more will be learnt of it
        Failed, // see reason
        Queued  // the print system holds the job and may still fail it: ask again
    };
    State state = State::Done;
    UserMessage reason; // with Failed: why, with the print system's own words where it gave any
    int job = 0;        // with Queued: the print system's number of the job
};

// Printing lives in libTrelkPrint.so beside the code that prints, loaded on the first print
// and kept, so that Qt Print Support costs nothing to the many sessions that never print.
// The module hands out this table from its one C entry point, trelk_tape_print_module().
struct PrintModule
{
    QPrinter* (*createPrinter)();
    void (*destroyPrinter)(QPrinter* printer);
    // The system's print dialog; false when the user cancels.
    bool (*choosePrinter)(QWidget* parent, QPrinter& printer);
    // Whether the printer can take a job: a PDF file name, or a usable printer.
    bool (*printerReady)(const QPrinter& printer);
    // See PrintTape in calculator/TapePrint.h.
    PrintOutcome (*printTape)(QPrinter& printer, const QString& text);
    // What the print system has done with a job that printTape left Queued.
    PrintOutcome (*followJob)(int job);
};

// The module, loaded on first use and kept, or why it cannot be loaded. A failed load is
// tried again next time: the file may have been put back.
Result<const PrintModule*> LoadPrintModule();

// Where the module is looked for instead of the folder of this code (CodeFolder); an empty
// text restores that folder. Forgets a module already loaded (it stays mapped).
void SetPrintModuleFolderForTesting(const QString& folder);

// A printer made by the module and destroyed by it.
struct PrinterDeleter
{
    const PrintModule* module = nullptr;
    void operator()(QPrinter* printer) const { module->destroyPrinter(printer); }
};
using PrinterHandle = std::unique_ptr<QPrinter, PrinterDeleter>;

} // namespace Trelk
