/*
 * Reads whole regular files with a size limit, follows link chains by hand and tells whether a
 * file may be written. ReadFile() opens the name and leaves the reading to ReadOpenFile(), which
 * also serves callers that hold a descriptor already. Failures come back as a status or an errno
 * value.
 */
#include "storage/ReadFile.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace Trelk {

FileContent ReadOpenFile(int fd, qint64 maxSize)
{
    FileContent result;
    // Drops partly read content unless the status is Read, so a failed read cannot pass for a
    // short file.
    const auto finish = [&](FileContent::Status status) {
        result.status = status;
        if (status != FileContent::Read)
            result.content = QByteArray();
        return result;
    };
    if (::fstat(fd, &result.identity) != 0) {
        result.error = errno;
        return finish(FileContent::Failed);
    }
    if (!S_ISREG(result.identity.st_mode))
        return finish(FileContent::NotRegular);
    if (result.identity.st_size > maxSize)
        return finish(FileContent::TooLarge);

    // An empty literal makes the array empty but not null, which marks an empty file as read.
    result.content = QByteArray("");
    result.content.reserve(qsizetype(result.identity.st_size));
    char buffer[16384];
    for (;;) {
        // The bytes gathered so far are the offset, so the descriptor's own position stays put and
        // a retry after EINTR repeats the same range.
        const ssize_t count = ::pread(fd, buffer, sizeof buffer, off_t(result.content.size()));
        if (count > 0) {
            result.content.append(buffer, count);
            // The file grew while it was read.
            if (result.content.size() > maxSize)
                return finish(FileContent::TooLarge);
        } else if (count == 0) {
            return finish(FileContent::Read);
        } else if (errno != EINTR) {
            result.error = errno;
            return finish(FileContent::Failed);
        }
    }
}

FileContent ReadFile(const QByteArray& name, qint64 maxSize, FollowLink follow)
{
    // O_NONBLOCK keeps a FIFO without a writer from hanging the open, and O_NOCTTY keeps a
    // terminal from becoming the controlling one.
    const int flags =
        O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (follow == FollowLink::No ? O_NOFOLLOW : 0);
    const int fd = ::open(name.constData(), flags);
    if (fd < 0) {
        FileContent result;
        result.error = errno;
        result.status = (errno == ENOENT || errno == ENOTDIR) ? FileContent::Missing
                        : (errno == ENXIO || errno == ELOOP)  ? FileContent::NotRegular
                                                              : FileContent::Failed;
        return result;
    }
    FileContent result = ReadOpenFile(fd, maxSize);
    ::close(fd);
    return result;
}

QString FinalTarget(const QString& path)
{
    QString current = path;
    // Bounds the walk, so two links that point at each other end in ELOOP instead of looping
    // forever.
    for (int hop = 0; hop < 40; ++hop) {
        const QByteArray name = QFile::encodeName(current);
        struct stat st
        {};
        if (::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        QByteArray link(4096, Qt::Uninitialized);
        const ssize_t length = ::readlink(name.constData(), link.data(), size_t(link.size()));
        if (length < 0)
            return {};
        // readlink() cuts a long target silently, so a completely filled buffer counts as too
        // long.
        if (length >= link.size()) {
            errno = ENAMETOOLONG;
            return {};
        }
        const QString next = QFile::decodeName(link.first(length));
        // A relative target starts at the folder of the link itself: /a/b pointing to c leads to
        // /a/c.
        current =
            next.startsWith(u'/') ? next : QFileInfo(current).path() + QLatin1Char('/') + next;
    }
    errno = ELOOP;
    return {};
}

int WriteRefusal(const QByteArray& name, const struct stat& file)
{
    if ((file.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return EACCES;
    return ::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

} // namespace Trelk
