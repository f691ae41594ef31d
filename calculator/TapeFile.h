#pragma once

#include "common/MessageText.h"

#include <QByteArray>
#include <QString>

namespace Trelk {

// Saves `bytes` as the file `fileName`: a new file is written whole or not at all; an
// existing one keeps its mode, owner and every name (hard link) and is given the new
// content, in one step or, where that would split its names or its folder allows no new
// file, rewritten in place only once the new content is known to fit. A file without any
// write permission bit is refused, also for root. On failure *error says that the tape was
// not saved and why, and for a rewrite in place whether the file still holds its old
// content.
bool WriteTapeFile(const QString& fileName, const QByteArray& bytes, UserMessage* error);

} // namespace Trelk
