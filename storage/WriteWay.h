#pragma once

#include <QString>
#include <sys/stat.h>

namespace Trelk {

// How an existing regular file is given new content, decided here for every writer.
enum class WriteWay
{
    // A temporary file renamed over it: the file is replaced in one step.
    Replace,
    // Rewritten in place, so that every name of it (it has several) sees the new content,
    // with the old content kept beside it until the new one is on the disk.
    InPlace,
    // Rewritten in place in a folder that takes no new file: nothing can be kept beside it,
    // so a rewrite cut short by a crash may leave neither the old content nor the new. A
    // writer that cannot accept that refuses instead.
    InPlaceUnguarded
};

// The way for the file `target` (a final name, no link) of identity `file`.
WriteWay HowToWrite(const QString& target, const struct stat& file);

} // namespace Trelk
