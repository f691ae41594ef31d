#include "storage/ReplaceFile.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <string_view>
#include <sys/file.h>
#include <unistd.h>

namespace Trelk {

namespace {

// Temporary files of a target are named by this prefix and a random number in base 36.
QString tempPrefix(const QFileInfo& target)
{
    return QLatin1Char('.') + target.fileName() + QLatin1String(".tmp-");
}

// True for the name of one of our temporary files for the target of `prefix`. Compared
// byte for byte: another file's name may differ only in case, or hold * ? [.
bool isTempName(std::string_view name, std::string_view prefix)
{
    constexpr std::size_t longestNumber = 7; // 2^32 - 1 in base 36
    if (name.size() <= prefix.size() || name.size() > prefix.size() + longestNumber ||
        !name.starts_with(prefix))
        return false;
    for (const char c : name.substr(prefix.size()))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')))
            return false;
    return true;
}

} // namespace

void SyncFolder(const QString& folder)
{
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

int WriteAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        data += n;
        left -= n;
    }
    return 0;
}

void RemoveLeftovers(const QString& target)
{
    const QFileInfo info(target);
    const QByteArray prefix = QFile::encodeName(tempPrefix(info));
    DIR* folder = ::opendir(QFile::encodeName(info.path()).constData());
    if (!folder)
        return;
    QList<QByteArray> names;
    while (const dirent* entry = ::readdir(folder)) {
        if (isTempName(entry->d_name, std::string_view(prefix.constData(), prefix.size())))
            names.append(entry->d_name);
    }
    // A writer holds its temporary file locked until the rename: what is locked now is being
    // written, and stays.
    for (const QByteArray& name : names) {
        const int fd = ::openat(::dirfd(folder), name.constData(),
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(::dirfd(folder), name.constData(), 0);
        ::close(fd);
    }
    ::closedir(folder);
}

FileError ReplaceFile(const QString& target, const struct stat* old, const QByteArray& content)
{
    const QFileInfo targetInfo(target);
    std::random_device seed;
    std::mt19937 random(seed());
    QByteArray tempName;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        tempName = QFile::encodeName(targetInfo.path() + QLatin1Char('/') + tempPrefix(targetInfo) +
                                     QString::number(random(), 36));
        // Mode 0666 lets the umask decide, as for any newly created file.
        fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return {FileError::Step::CreateBeside, errno};
    // Held until the file is renamed or removed, so that no writer takes it for a leftover.
    [[maybe_unused]] const int held = ::flock(fd, LOCK_EX | LOCK_NB);

    const auto fail = [&](FileError::Step step, int code) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(tempName.constData());
        return FileError{step, code};
    };
    if (old) {
        // Best effort for the owner: only root may give the file back to another user.
        [[maybe_unused]] const int owned = ::fchown(fd, old->st_uid, old->st_gid);
        if (::fchmod(fd, old->st_mode & 07777) != 0)
            return fail(FileError::Step::KeepPermissions, errno);
    }
    if (const int error = WriteAll(fd, content))
        return fail(FileError::Step::Write, error);
    if (::fsync(fd) != 0)
        return fail(FileError::Step::Write, errno);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0)
        return fail(FileError::Step::Write, errno);
    if (::rename(tempName.constData(), QFile::encodeName(target).constData()) != 0)
        return fail(FileError::Step::Replace, errno);
    SyncFolder(targetInfo.path());
    return {};
}

} // namespace Trelk
