#pragma once

#include "storage/FileError.h"

#include <QByteArray>
#include <QString>
#include <sys/stat.h>

namespace Trelk {

// A whole file as read, with the identity (device, inode, size, times, mode, links) of what
// was read, or why it was not: Missing, NotRegular, TooLarge or Read (EWOULDBLOCK when a
// rewrite held the file past the wait).
struct FileContent
{
    QByteArray content; // not null when read, also for an empty file
    struct stat identity
    {};
    FileError error{FileError::Step::Read, 0};

    bool read() const { return !error.failed(); }
};

enum class FollowLink
{
    Yes,
    No // a link at the name itself reads as NotRegular
};

// The whole regular file `name`, of at most `maxSize` bytes. The open does not block (a
// FIFO at the name) and nothing but a regular file is read (not a device).
//
// A file being rewritten in place is never read half done: the read takes a shared lock
// (flock), which a rewrite holds exclusively, waiting for it at most ReadLockWaitMs (then
// Failed with EWOULDBLOCK). Where a rewrite was cut short, the rollback copy it left
// beside the file (see RollbackPath) is read in the file's place: the file's old content.
FileContent ReadFile(const QByteArray& name, qint64 maxSize, FollowLink follow = FollowLink::Yes);

// The same without the lock or a look for a rollback copy: the bytes at the name as they are.
FileContent ReadWholeFile(const QByteArray& name, qint64 maxSize,
                          FollowLink follow = FollowLink::Yes);

constexpr int ReadLockWaitMs = 2000;

// The same for the file open on `fd`, read from its start without moving the offset.
FileContent ReadOpenFile(int fd, qint64 maxSize);

// Sets `target` to the file at the end of the chain of symbolic links that starts at `path`
// (`path` itself when it is no link). The final file need not exist. Fails, leaving `target`
// empty, when the chain is not followed: FollowLinks with the error when the chain is too
// long or a link cannot be read; LinkRefused for a link in a sticky folder that others
// may write that belongs to neither this user nor the folder's owner. That is the kernel's
// rule for such folders (fs.protected_symlinks), which never sees the links followed here.
FileError FinalTarget(const QString& path, QString& target);

// No failure when this user may change the file `name` of identity `file`, else
// WriteRefused with the reason. A file without any write permission bit is read-only for
// everyone: access() lets root write it.
FileError WriteRefusal(const QByteArray& name, const struct stat& file);

} // namespace Trelk
