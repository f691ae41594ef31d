#include "storage/SaveFile.h"

#include "storage/InPlaceFile.h"
#include "storage/ReadFile.h"
#include "storage/ReplaceFile.h"
#include "storage/WriteLock.h"
#include "storage/WriteWay.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <unistd.h>

namespace Trelk {

namespace {

// An old file up to this size is kept in memory while it is rewritten in place, to be put
// back when the rewrite fails part way. A larger one (any file may be chosen) is only
// protected by the checks before the rewrite.
constexpr qint64 LargestKeptFile = qint64(64) * 1024 * 1024;

FileError rewrite(const QString& target, const QByteArray& content)
{
    const QByteArray name = QFile::encodeName(target);
    int fd = ::open(name.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0 && errno == EACCES) // a file this user may write but not read
        fd = ::open(name.constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return {FileError::Step::Write, errno};
    const auto closing = qScopeGuard([fd] { ::close(fd); });
    // Readers of the file wait while it is rewritten; so does another rewrite.
    if (const FileError locked = LockOpenFile(fd, LockWait{QDeadlineTimer(ReadLockWaitMs), {}});
        locked.failed())
        return locked;
    if (const FileError failure = PutBackRollback(fd, target, LargestKeptFile); failure.failed())
        return failure;
    std::optional<QByteArray> old;
    if (FileContent held = ReadOpenFile(fd, LargestKeptFile); held.read())
        old = std::move(held.content);
    return RewriteInPlace(fd, target, old, content);
}

} // namespace

FileError SaveFile(const QString& path, const QByteArray& content)
{
    QString target;
    if (const FileError unfollowed = FinalTarget(path, target); unfollowed.failed())
        return unfollowed;
    const QByteArray name = QFile::encodeName(target);
    struct stat found
    {};
    if (::stat(name.constData(), &found) != 0) {
        if (errno != ENOENT)
            return {FileError::Step::Write, errno};
        RemoveLeftovers(target);
        return ReplaceFile(target, nullptr, content);
    }
    if (S_ISDIR(found.st_mode))
        return {FileError::Step::Write, EISDIR};
    if (!S_ISREG(found.st_mode))
        return {FileError::Step::NotRegular, 0};
    if (const FileError refused = WriteRefusal(name, found); refused.failed())
        return refused;
    if (HowToWrite(target, found) != WriteWay::Replace)
        return rewrite(target, content);
    // Temporary files of earlier saves that died before their rename go.
    RemoveLeftovers(target);
    const FileError replaced = ReplaceFile(target, &found, content);
    // A rewrite cut short when the file still had other names left its rollback copy.
    if (!replaced.failed())
        DropRollback(target);
    return replaced;
}

} // namespace Trelk
