#pragma once

#include "storage/FileError.h"

#include <QByteArray>
#include <QString>
#include <sys/stat.h>

namespace Trelk {

// Writes all of `bytes` to `fd` from its current offset; 0, or the error.
int WriteAll(int fd, const QByteArray& bytes);

// Puts `content` in place of the file `target` in one step: a temporary file in the same
// folder is written and synced completely, then renamed over the old one, and the folder
// is synced, so that a crash or a full disk leaves the old file whole. `old` is the old
// file's identity, whose mode (and owner, where this user may give it) the new file keeps;
// without it the umask decides, as for any new file. `target` is the final name, no link.
FileError ReplaceFile(const QString& target, const struct stat* old, const QByteArray& content);

// Removes the temporary files that writers of `target` left when they died before their
// rename, and nothing else: a writer holds its temporary file locked (flock) from its
// creation to its rename, and a locked one is kept.
void RemoveLeftovers(const QString& target);

// Syncs the folder's entries (a rename, a removal) to the disk, as far as it can.
void SyncFolder(const QString& folder);

} // namespace Trelk
