#pragma once

#include "common/MessageText.h"

#include <QString>

class QPrinter;

namespace Trelk {

// Prints `text` in a fixed-width font from the top left of the page: one line of the text
// per line, long lines wrapped with their continuation rows indented, new pages as needed.
// False, with `reason`, on failure.
bool PrintTape(QPrinter& printer, const QString& text, Message* reason);

} // namespace Trelk
