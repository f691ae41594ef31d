#pragma once

#include "storage/FileError.h"

#include <QByteArray>
#include <QString>

namespace Trelk {

// Saves `content` as the file `path` that a user named, such as the tape: the file is
// created with that name, or given the new content when it exists.
//
// A link is followed to its final target. A new file is written whole or not at all (a
// temporary file renamed into place). An existing regular file keeps its mode and owner: it
// is replaced in one step, or, when it has several names (hard links) or stands in a folder
// where no new file can be made, rewritten in place, so that every name of it sees the new
// content; a failed rewrite puts the old content back (see RewriteInPlace). A file without
// any write permission bit is refused, also for root, and so is anything that is not a
// regular file (a folder, a FIFO, a device). Another user's link in a shared folder is not
// followed (see FinalTarget).
FileError SaveFile(const QString& path, const QByteArray& content);

} // namespace Trelk
