#include "storage/SaveFile.h"

#include "storage/InPlaceFile.h"
#include "storage/ReadFile.h"
#include "storage/ReplaceFile.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace Trelk {

namespace {

// An old file up to this size is kept in memory while it is rewritten in place, to be put
// back when the rewrite fails part way. A larger one (any file may be chosen) is only
// protected by the checks before the rewrite.
constexpr qint64 LargestKeptFile = qint64(64) * 1024 * 1024;

FileError rewrite(const QByteArray& name, const QByteArray& content)
{
    int fd = ::open(name.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0 && errno == EACCES) // a file this user may write but not read
        fd = ::open(name.constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return {FileError::Step::Write, errno};
    std::optional<QByteArray> old;
    if (FileContent held = ReadOpenFile(fd, LargestKeptFile); held.status == FileContent::Read)
        old = std::move(held.content);
    const FileError error = RewriteInPlace(fd, old, content);
    ::close(fd);
    return error;
}

} // namespace

FileError SaveFile(const QString& path, const QByteArray& content)
{
    FileError unfollowed;
    const QString target = FinalTarget(path, &unfollowed);
    if (target.isEmpty())
        return unfollowed;
    const QByteArray name = QFile::encodeName(target);
    struct stat found
    {};
    if (::stat(name.constData(), &found) != 0) {
        if (errno != ENOENT)
            return {FileError::Step::Write, errno};
        return ReplaceFile(target, nullptr, content);
    }
    if (S_ISDIR(found.st_mode))
        return {FileError::Step::Write, EISDIR};
    if (!S_ISREG(found.st_mode))
        return {FileError::Step::NotRegular, 0};
    if (const int refused = WriteRefusal(name, found))
        return {FileError::Step::WriteRefused, refused};
    const QByteArray folder = QFile::encodeName(QFileInfo(target).path());
    if (found.st_nlink > 1 || ::faccessat(AT_FDCWD, folder.constData(), W_OK, AT_EACCESS) != 0)
        return rewrite(name, content);
    return ReplaceFile(target, &found, content);
}

} // namespace Trelk
