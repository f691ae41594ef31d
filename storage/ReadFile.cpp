#include "storage/ReadFile.h"

#include "storage/InPlaceFile.h"
#include "storage/WriteLock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Trelk {

namespace {

// Opens `name` to read without blocking (a FIFO at the name), as no controlling terminal.
int openToRead(const QByteArray& name, FollowLink follow)
{
    const int flags =
        O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (follow == FollowLink::No ? O_NOFOLLOW : 0);
    return ::open(name.constData(), flags);
}

// What a failed open of a file to read says, from errno.
FileContent openFailure()
{
    using Step = FileError::Step;
    FileContent result;
    result.error = {(errno == ENOENT || errno == ENOTDIR) ? Step::Missing
                    : (errno == ENXIO || errno == ELOOP)  ? Step::NotRegular
                                                          : Step::Read,
                    errno};
    return result;
}

// Why the link `link` of identity `st` is not followed, or no failure. In a sticky folder
// that others may write, anyone may put a link under any name; only this user's own links
// and the folder owner's are followed there.
FileError linkRefusal(const QString& link, const struct stat& st)
{
    if (st.st_uid == ::geteuid())
        return {};
    struct stat folder
    {};
    if (::stat(QFile::encodeName(QFileInfo(link).path()).constData(), &folder) != 0)
        return {FileError::Step::FollowLinks, errno};
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    if (shared && st.st_uid != folder.st_uid)
        return {FileError::Step::LinkRefused, EACCES};
    return {};
}

} // namespace

FileContent ReadOpenFile(int fd, qint64 maxSize)
{
    using Step = FileError::Step;
    FileContent result;
    const auto finish = [&](Step step, int code) {
        result.error = {step, code};
        if (step != Step::None)
            result.content = QByteArray();
        return result;
    };
    if (::fstat(fd, &result.identity) != 0)
        return finish(Step::Read, errno);
    if (!S_ISREG(result.identity.st_mode))
        return finish(Step::NotRegular, 0);
    if (result.identity.st_size > maxSize)
        return finish(Step::TooLarge, 0);

    result.content = QByteArray("");
    result.content.reserve(qsizetype(result.identity.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::pread(fd, buffer, sizeof buffer, off_t(result.content.size()));
        if (count > 0) {
            result.content.append(buffer, count);
            // The file grew while it was read.
            if (result.content.size() > maxSize)
                return finish(Step::TooLarge, 0);
        } else if (count == 0) {
            return finish(Step::None, 0);
        } else if (errno != EINTR) {
            return finish(Step::Read, errno);
        }
    }
}

FileContent ReadFile(const QByteArray& name, qint64 maxSize, FollowLink follow)
{
    const int fd = openToRead(name, follow);
    if (fd < 0)
        return openFailure();
    const auto closing = qScopeGuard([fd] { ::close(fd); });
    struct stat file
    {};
    if (::fstat(fd, &file) == 0 && S_ISREG(file.st_mode)) {
        const LockWait wait{QDeadlineTimer(ReadLockWaitMs), {}};
        if (const FileError locked = LockOpenFile(fd, wait, LOCK_SH); locked.failed()) {
            FileContent busy;
            busy.identity = file;
            busy.error = {FileError::Step::Read, locked.code};
            return busy;
        }
    }
    FileContent result = ReadOpenFile(fd, maxSize);
    if (!result.read())
        return result;
    // A rewrite holds the lock while its rollback copy exists: one found now was left by a
    // rewrite cut short, and holds the old content of a file that may be neither.
    const QString path = QFile::decodeName(name);
    QString target = path;
    if (follow == FollowLink::Yes && FinalTarget(path, target).failed())
        return result;
    FileContent old =
        ReadWholeFile(QFile::encodeName(RollbackPath(target)), maxSize, FollowLink::No);
    if (old.read())
        result.content = std::move(old.content);
    return result;
}

FileContent ReadWholeFile(const QByteArray& name, qint64 maxSize, FollowLink follow)
{
    const int fd = openToRead(name, follow);
    if (fd < 0)
        return openFailure();
    FileContent result = ReadOpenFile(fd, maxSize);
    ::close(fd);
    return result;
}

FileError FinalTarget(const QString& path, QString& target)
{
    target.clear();
    const auto fail = [](FileError::Step step, int code) { return FileError{step, code}; };
    QString current = path;
    for (int hop = 0; hop < 40; ++hop) {
        const QByteArray name = QFile::encodeName(current);
        struct stat st
        {};
        if (::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            target = current;
            return {};
        }
        if (const FileError refused = linkRefusal(current, st); refused.failed())
            return refused;
        QByteArray link(4096, Qt::Uninitialized);
        const ssize_t length = ::readlink(name.constData(), link.data(), size_t(link.size()));
        if (length < 0)
            return fail(FileError::Step::FollowLinks, errno);
        if (length >= link.size())
            return fail(FileError::Step::FollowLinks, ENAMETOOLONG);
        const QString next = QFile::decodeName(link.first(length));
        current =
            next.startsWith(u'/') ? next : QFileInfo(current).path() + QLatin1Char('/') + next;
    }
    return fail(FileError::Step::FollowLinks, ELOOP);
}

FileError WriteRefusal(const QByteArray& name, const struct stat& file)
{
    if ((file.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return {FileError::Step::WriteRefused, EACCES};
    if (::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) != 0)
        return {FileError::Step::WriteRefused, errno};
    return {};
}

} // namespace Trelk
