#include "storage/WriteLock.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Trelk {

namespace {

// Whether `fd` is open on the file of identity `file`.
bool isFile(int fd, const struct stat& file)
{
    struct stat opened
    {};
    return ::fstat(fd, &opened) == 0 && opened.st_dev == file.st_dev &&
           opened.st_ino == file.st_ino;
}

} // namespace

FileError LockOpenFile(int fd, const LockWait& wait, int operation)
{
    for (;;) {
        if (::flock(fd, operation | LOCK_NB) == 0)
            return {};
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return {FileError::Step::Lock, errno};
        if (wait.deadline.hasExpired())
            return {FileError::Step::Lock, EWOULDBLOCK};
        if (wait.whileWaiting)
            wait.whileWaiting();
        const timespec pause{0, 2'000'000};
        ::nanosleep(&pause, nullptr);
    }
}

QString LockPath(const QString& path)
{
    const QFileInfo info(path);
    return info.path() + QLatin1String("/.") + info.fileName() + QLatin1String(".lock");
}

WriteLock::WriteLock(const QString& lockFile, const struct stat* file, const LockWait& wait)
{
    const QByteArray name = QFile::encodeName(lockFile);
    // Another writer may replace an odd entry or create the lock file meanwhile: then the
    // next round finds it.
    for (int round = 0; round < 8; ++round) {
        m_fd = ::open(name.constData(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (m_fd >= 0) {
            if (file && ::geteuid() == 0) {
                [[maybe_unused]] const int owned = ::fchown(m_fd, file->st_uid, file->st_gid);
            }
        } else if (errno != EEXIST) {
            fail(FileError::Step::LockNotCreated, errno);
            return;
        } else if (!openExisting(name)) {
            if (m_error.failed())
                return;
            continue;
        } else if (file && isFile(m_fd, *file)) {
            fail(FileError::Step::LockIsTheFile, 0);
            return;
        }
        if (const FileError locked = LockOpenFile(m_fd, wait); locked.failed()) {
            fail(locked.step, locked.code);
            return;
        }
        // What was locked must still be the lock file at that name.
        struct stat locked
        {};
        struct stat named
        {};
        if (::fstat(m_fd, &locked) == 0 && S_ISREG(locked.st_mode) &&
            ::lstat(name.constData(), &named) == 0 && named.st_dev == locked.st_dev &&
            named.st_ino == locked.st_ino)
            return;
        ::close(m_fd);
        m_fd = -1;
    }
    fail(FileError::Step::Lock, EWOULDBLOCK);
}

WriteLock::~WriteLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void WriteLock::fail(FileError::Step step, int code)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_error = {step, code};
}

// Opens the lock file that exists at `name`; false when this round found no lock file
// (status still Held: try again) or failed. Whatever is not a regular file is removed
// without opening it: a device could react to an open.
bool WriteLock::openExisting(const QByteArray& name)
{
    struct stat found
    {};
    if (::lstat(name.constData(), &found) != 0) {
        if (errno != ENOENT)
            fail(FileError::Step::Lock, errno);
        return false;
    }
    if (!S_ISREG(found.st_mode)) {
        const int removed =
            S_ISDIR(found.st_mode) ? ::rmdir(name.constData()) : ::unlink(name.constData());
        if (removed != 0 && errno != ENOENT)
            fail(FileError::Step::LockInTheWay, errno);
        return false;
    }
    m_fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0 && errno != ENOENT && errno != ELOOP)
        fail(FileError::Step::Lock, errno);
    return m_fd >= 0;
}

} // namespace Trelk
