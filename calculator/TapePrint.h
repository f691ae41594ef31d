#pragma once

#include "widgets/PrintModule.h"

#include <QString>

class QPrinter;

namespace Trelk {

// Prints `text` in a fixed-width font from the top left of the page: one line of the text
// per line, long lines wrapped with their continuation rows indented, new pages as needed.
// A PDF file is written at once; a printer's job is Queued with CUPS, or Failed with what
// CUPS said.
PrintOutcome PrintTape(QPrinter& printer, const QString& text);

} // namespace Trelk
