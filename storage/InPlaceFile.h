#pragma once

#include "storage/FileError.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace Trelk {

// Where a rewrite in place of `target` keeps the file's old content until the new content
// is on the disk: ".NAME.rollback" beside it. Only a rewrite that was cut short (the
// program killed, the machine stopped) leaves it, and whoever finds it takes it for the
// file's content: readers read it instead of the file, writers put it back first.
QString RollbackPath(const QString& target);

// Puts the rollback copy of `target` back into the file, when a rewrite left one: the
// file open for writing on `fd`, which the caller holds locked (LOCK_EX), is rewritten in
// place with it, synced, and the copy removed. Nothing to do is success.
FileError PutBackRollback(int fd, const QString& target, qint64 maxSize);

// Removes a rollback copy of `target` that a rewrite left, once the file has been replaced
// whole under the writers' lock.
void DropRollback(const QString& target);

// Rewrites the regular file `target`, open for writing on `fd` and locked by the caller
// (LOCK_EX), with `content`, keeping the file itself, so that every name and link of it
// sees the new content. `old` is what the file holds now, or nothing when that could not be
// read.
//
// Nothing changes until the new content is known to fit: the file-size limit is checked
// and the disk space for all of it reserved first, whatever the file's apparent size (a
// sparse file's holes need blocks too). Then the old content is written and synced beside
// the file as its rollback copy (not where the folder takes no new file), so that a rewrite
// cut short at any moment leaves the old content or the new as the next reader or writer
// finds it; the copy goes once the new content is synced. When a write fails all the same
// (an input/output error, a file system that cannot reserve space), the old content is
// written back when it is known. The failure (step Rewrite) says whether the file holds its
// old content: when the file can be read, that is checked against what it holds afterwards.
FileError RewriteInPlace(int fd, const QString& target, const std::optional<QByteArray>& old,
                         const QByteArray& content);

} // namespace Trelk
