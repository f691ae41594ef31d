#include "storage/InPlaceFile.h"

#include "storage/ReadFile.h"
#include "storage/ReplaceFile.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Trelk {

namespace {

// 0 when the file holds exactly `bytes` on the disk, else the error.
int put(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        done += n;
    }
    if (::ftruncate(fd, off_t(bytes.size())) != 0 || ::fsync(fd) != 0)
        return errno;
    return 0;
}

// 0 when the blocks for the first `size` bytes are reserved, or when the file system
// cannot reserve blocks ahead (the writes then find out).
int reserve(int fd, off_t size)
{
    if (size == 0)
        return 0;
    int rc;
    do
        rc = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size);
    while (rc != 0 && errno == EINTR);
    if (rc == 0 || errno == EOPNOTSUPP || errno == ENOSYS)
        return 0;
    return errno;
}

FileError rewriteFailed(int code, bool kept)
{
    return {FileError::Step::Rewrite, code, kept};
}

// Keeps `old` beside `target` as its rollback copy, written whole and synced (through a
// temporary file renamed into place) before the file changes. False, with the reason, when
// it could not be kept; `noFolder` says that the folder takes no new file at all.
bool keepRollback(const QString& target, const struct stat& file, const QByteArray& old,
                  FileError* failure, bool* noFolder)
{
    const FileError kept = ReplaceFile(RollbackPath(target), &file, old);
    if (!kept.failed())
        return true;
    *noFolder = kept.step == FileError::Step::CreateBeside &&
                (kept.code == EACCES || kept.code == EPERM || kept.code == EROFS);
    *failure = rewriteFailed(kept.code, true);
    return false;
}

} // namespace

QString RollbackPath(const QString& target)
{
    const QFileInfo info(target);
    return info.path() + QLatin1String("/.") + info.fileName() + QLatin1String(".rollback");
}

void DropRollback(const QString& target)
{
    const QString rollback = RollbackPath(target);
    if (::unlink(QFile::encodeName(rollback).constData()) == 0)
        SyncFolder(QFileInfo(target).path());
}

FileError PutBackRollback(int fd, const QString& target, qint64 maxSize)
{
    const FileContent rollback =
        ReadWholeFile(QFile::encodeName(RollbackPath(target)), maxSize, FollowLink::No);
    if (rollback.error.missing())
        return {};
    if (!rollback.read())
        return rewriteFailed(rollback.error.code ? rollback.error.code : EINVAL, false);
    if (const int error = put(fd, rollback.content))
        return rewriteFailed(error, false);
    DropRollback(target);
    return {};
}

FileError RewriteInPlace(int fd, const QString& target, const std::optional<QByteArray>& old,
                         const QByteArray& content)
{
    struct stat now
    {};
    if (::fstat(fd, &now) != 0)
        return rewriteFailed(errno, true);
    if (!S_ISREG(now.st_mode))
        return rewriteFailed(EINVAL, true);

    // A write past the limit would stop part way (SIGXFSZ ignored) or end the program.
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        rlim_t(content.size()) > limit.rlim_cur)
        return rewriteFailed(EFBIG, true);
    // Blocks reserved past the end before a failure go again.
    const auto trim = [&] { [[maybe_unused]] const int trimmed = ::ftruncate(fd, now.st_size); };
    if (const int error = reserve(fd, off_t(content.size()))) {
        trim();
        return rewriteFailed(error, true);
    }
    bool rollback = false;
    if (old) {
        FileError failure;
        bool noFolder = false;
        rollback = keepRollback(target, now, *old, &failure, &noFolder);
        // Without a folder to keep it in, the old content in memory is all there is.
        if (!rollback && !noFolder) {
            trim();
            return failure;
        }
    }
    const int error = put(fd, content);
    if (error == 0) {
        if (rollback)
            DropRollback(target);
        return {};
    }
    if (!old)
        return rewriteFailed(error, false);
    const bool putBack = put(fd, *old) == 0;
    if (putBack && rollback)
        DropRollback(target);
    // What the file holds decides, where it can be read: a put-back that failed may have
    // found nothing to change.
    const FileContent after = ReadOpenFile(fd, old->size());
    if (after.read() || after.error.step == FileError::Step::TooLarge)
        return rewriteFailed(error, after.read() && after.content == *old);
    return rewriteFailed(error, putBack);
}

} // namespace Trelk
