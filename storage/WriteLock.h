#pragma once

#include "storage/FileError.h"

#include <QDeadlineTimer>
#include <QString>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>

namespace Trelk {

// How long a writer waits for another program's lock before it refuses.
inline constexpr int LockWaitSeconds = 2;

// How a writer waits for another program's lock: until the deadline, trying again every
// few milliseconds. In between, `whileWaiting` runs when given (a window may keep painting
// there); otherwise the thread sleeps.
struct LockWait
{
    QDeadlineTimer deadline;
    std::function<void()> whileWaiting;
};

// Takes the lock (flock) on `fd`, exclusive unless `operation` is LOCK_SH, waiting as `wait`
// says. No failure once locked, else Lock with the error: EWOULDBLOCK when the lock was
// still taken at the deadline.
FileError LockOpenFile(int fd, const LockWait& wait, int operation = LOCK_EX);

// The file beside `path` that the writers of `path` lock: ".NAME.lock".
QString LockPath(const QString& path);

// Holds an exclusive advisory lock on a lock file while it lives, so that two programs
// never interleave a read and a replace of the same file. flock works on a read-only
// descriptor, so a lock file left by another user (root) never stops the owner of the
// locked file. `file` is the identity of the file that the lock is for, when that exists:
// a new lock file made by root is given to its owner, and a lock file that is another name
// of that very file (a hard link) is refused, since a writer that also locks the file
// itself would then wait for its own lock. The lock file is the writers' own: anything else
// at its name (a symbolic link, a FIFO, a folder) is replaced, never followed.
class WriteLock
{
public:
    WriteLock(const QString& lockFile, const struct stat* file, const LockWait& wait);
    ~WriteLock();
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

    // No failure while the lock is held; else Lock (EWOULDBLOCK: another program held it
    // until the deadline), LockNotCreated (no lock file could be made in the folder),
    // LockInTheWay (something that is no lock file stands at its name and stays) or
    // LockIsTheFile (the lock file is another name of the file it is for).
    const FileError& error() const { return m_error; }
    bool held() const { return !m_error.failed(); }

private:
    void fail(FileError::Step step, int code);
    bool openExisting(const QByteArray& name);

    int m_fd = -1;
    FileError m_error;
};

} // namespace Trelk
