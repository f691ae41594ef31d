#include "settings/Profile.h"

#include "settings/ProfileText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Trelk {

namespace {

void setError(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
}

QString systemError(const QString& what, const QString& path)
{
    return QStringLiteral("Cannot %1 %2: %3")
        .arg(what, path, QString::fromLocal8Bit(std::strerror(errno)));
}

bool writeAll(int fd, const QByteArray& content)
{
    const char* data = content.constData();
    qsizetype left = content.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        left -= n;
    }
    return true;
}

// The whole file, or nothing when it cannot be opened or read, errno telling why. Plain
// system calls: the host's timer reads Tessel.ini every second, and QFile would add three
// stat calls to each read. An empty file gives an empty array that is not null.
std::optional<QByteArray> readWhole(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    QByteArray content("");
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count > 0) {
            content.append(buffer, count);
        } else if (count == 0) {
            break;
        } else if (errno != EINTR) {
            // A folder, or an I/O error.
            const int reason = errno;
            ::close(fd);
            errno = reason;
            return std::nullopt;
        }
    }
    ::close(fd);
    return content;
}

// Temporary files of writers that died before their rename. Called under the lock, when
// no other writer can be between creating and renaming its temporary file.
QString tempPrefix(const QFileInfo& target)
{
    return QLatin1Char('.') + target.fileName() + QLatin1String(".tmp-");
}

void removeLeftovers(const QFileInfo& target)
{
    QDir folder(target.path());
    const QStringList names = folder.entryList({tempPrefix(target) + QLatin1Char('*')},
                                               QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names)
        folder.remove(name);
}

// Puts `content` in place of the file at `path` in one step: a temporary file in the
// same folder is written and synced completely before it is renamed over the old one,
// so a crash or a full disk leaves the old file whole.
bool replaceFile(const QString& path, const QByteArray& content, QString* error)
{
    QString target = path;
    const QFileInfo info(path);
    if (info.isSymLink())
        target = info.symLinkTarget();
    const QFileInfo targetInfo(target);
    const QByteArray targetName = QFile::encodeName(target);
    struct stat old
    {};
    const bool existed = ::stat(targetName.constData(), &old) == 0;

    removeLeftovers(targetInfo);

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
    if (fd < 0) {
        setError(error, systemError(QStringLiteral("create a file beside"), target));
        return false;
    }
    const auto fail = [&](const QString& what) {
        setError(error, systemError(what, target));
        ::close(fd);
        ::unlink(tempName.constData());
        return false;
    };
    if (existed) {
        // Best effort for the owner: only root may give the file back to another user.
        [[maybe_unused]] const int owned = ::fchown(fd, old.st_uid, old.st_gid);
        if (::fchmod(fd, old.st_mode & 07777) != 0)
            return fail(QStringLiteral("keep the permissions of"));
    }
    if (!writeAll(fd, content))
        return fail(QStringLiteral("write"));
    if (::fsync(fd) != 0)
        return fail(QStringLiteral("write"));
    if (::close(fd) != 0) {
        setError(error, systemError(QStringLiteral("write"), target));
        ::unlink(tempName.constData());
        return false;
    }
    if (::rename(tempName.constData(), targetName.constData()) != 0) {
        setError(error, systemError(QStringLiteral("replace"), target));
        ::unlink(tempName.constData());
        return false;
    }
    const int folder = ::open(QFile::encodeName(targetInfo.path()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

// Holds an exclusive advisory lock on the writers' lock file while it lives, so that
// two programs never interleave a read and a replace of the same settings file.
class WriteLock
{
public:
    explicit WriteLock(const QString& path)
    {
        const QByteArray name = QFile::encodeName(path);
        m_fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (m_fd < 0) {
            m_error = QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        int rc;
        do
            rc = ::flock(m_fd, LOCK_EX);
        while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            m_error = QString::fromLocal8Bit(std::strerror(errno));
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~WriteLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

    bool held() const { return m_fd >= 0; }
    const QString& error() const { return m_error; }

private:
    int m_fd = -1;
    QString m_error;
};

} // namespace

QString Profile::read(const QString& path, const QString& section, const QString& key)
{
    return QString::fromUtf8(readBytes(path, section.toUtf8(), key.toUtf8()));
}

bool Profile::write(const QString& path, const QString& section, const QString& key,
                    const QString& value, QString* error)
{
    return writeBytes(path, section.toUtf8(), key.toUtf8(), value.toUtf8(), error);
}

QByteArray Profile::readBytes(const QString& path, QByteArrayView section, QByteArrayView key)
{
    const std::optional<QByteArray> content = readWhole(path);
    if (!content)
        return {};
    return ProfileText::value(*content, section, key);
}

QString Profile::lockPath(const QString& path)
{
    const QFileInfo info(path);
    return info.path() + QLatin1String("/.") + info.fileName() + QLatin1String(".lock");
}

bool Profile::writeBytes(const QString& path, QByteArrayView section, QByteArrayView key,
                         QByteArrayView value, QString* error)
{
    setError(error, {});
    if (const QByteArray refused = ProfileText::refusal(section, key, value); !refused.isEmpty()) {
        setError(error, QString::fromUtf8(refused));
        return false;
    }

    const WriteLock lock(lockPath(path));
    if (!lock.held()) {
        setError(error, QStringLiteral("Cannot lock %1: %2").arg(lockPath(path), lock.error()));
        return false;
    }

    const std::optional<QByteArray> current = readWhole(path);
    if (!current && errno != ENOENT && errno != ENOTDIR) {
        // Writing now would throw away entries that could not be read.
        setError(error, systemError(QStringLiteral("read"), path));
        return false;
    }
    const QByteArray content = current.value_or(QByteArray()); // null for a missing file

    const std::optional<QByteArray> replaced = ProfileText::withEntry(content, section, key, value);
    if (!replaced)
        return true;

    return replaceFile(path, *replaced, error);
}

} // namespace Trelk
