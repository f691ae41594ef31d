#pragma once

#include "storage/FileError.h"

#include <QByteArray>
#include <optional>

namespace Trelk {

// Rewrites the regular file open for writing on `fd` with `content`, keeping the file
// itself, so that every name and link of it sees the new content. `old` is what the file
// holds now, or nothing when that could not be read.
//
// Nothing changes until the new content is known to fit: the file-size limit is checked
// and the disk space for all of it reserved first, whatever the file's apparent size (a
// sparse file's holes need blocks too). When a write fails all the same (an input/output
// error, a file system that cannot reserve space), the old content is written back when it
// is known. The failure (step Rewrite) says whether the file holds its old content: when
// the file can be read, that is checked against what it holds afterwards.
FileError RewriteInPlace(int fd, const std::optional<QByteArray>& old, const QByteArray& content);

} // namespace Trelk
