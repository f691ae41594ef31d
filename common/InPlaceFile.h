#pragma once

#include <QByteArray>
#include <optional>

namespace Trelk {

// Why rewriting a file in place failed, and whether the file still holds its old content.
struct InPlaceFailure
{
    int error = 0;
    bool oldContentKept = true;
};

// Rewrites the regular file open for writing on `fd` with `content`, keeping the file
// itself, so that every name and link of it sees the new content. `old` is what the file
// holds now, or nothing when that could not be read.
//
// Nothing changes until the new content is known to fit: the file-size limit is checked
// and the disk space reserved first. When a write fails all the same (an input/output
// error, a file system that cannot reserve space), the old content is written back when
// it is known. Nothing on success.
std::optional<InPlaceFailure> RewriteInPlace(int fd, const std::optional<QByteArray>& old,
                                             const QByteArray& content);

} // namespace Trelk
