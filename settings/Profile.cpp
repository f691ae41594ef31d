#include "settings/Profile.h"

#include "settings/ProfileText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Trelk {

namespace {

// Where a write's failure goes: the caller's message, when it asked for one.
struct Report
{
    UserMessage* error;

    void operator()(const UserMessage& reason) const
    {
        if (error)
            *error = reason;
    }
    // The failure of a system call on `path`, with the system's reason.
    void system(Message id, const QString& path, int code = errno) const
    {
        (*this)({id, {path, MessageArgument::systemError(code)}});
    }
};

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

struct FileRead
{
    enum Status
    {
        Read,
        Missing,
        NotRegular,
        TooLarge,
        Failed
    };
    Status status = Failed;
    QByteArray content; // not null when read, also for an empty file
    struct stat identity
    {};
    int error = 0;
};

// The whole file with the identity of what was read. Plain system calls: the host's timer
// reads Tessel.ini every second. The open does not block (a FIFO in place of the file) and
// only a regular file of at most MaxFileSize bytes is read (not a device, nor a huge file).
FileRead readFile(const QByteArray& name)
{
    FileRead result;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        result.error = errno;
        result.status = (errno == ENOENT || errno == ENOTDIR) ? FileRead::Missing
                        : errno == ENXIO                      ? FileRead::NotRegular
                                                              : FileRead::Failed;
        return result;
    }
    const auto finish = [&](FileRead::Status status) {
        result.status = status;
        if (status != FileRead::Read)
            result.content = QByteArray();
        ::close(fd);
        return result;
    };
    if (::fstat(fd, &result.identity) != 0) {
        result.error = errno;
        return finish(FileRead::Failed);
    }
    if (!S_ISREG(result.identity.st_mode))
        return finish(FileRead::NotRegular);
    if (result.identity.st_size > Profile::MaxFileSize)
        return finish(FileRead::TooLarge);

    result.content = QByteArray("");
    result.content.reserve(qsizetype(result.identity.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count > 0) {
            result.content.append(buffer, count);
            // The file grew while it was read.
            if (result.content.size() > Profile::MaxFileSize)
                return finish(FileRead::TooLarge);
        } else if (count == 0) {
            return finish(FileRead::Read);
        } else if (errno != EINTR) {
            result.error = errno;
            return finish(FileRead::Failed);
        }
    }
}

// The last file read per path, trusted while stat shows the same identity.
struct CachedFile
{
    dev_t device;
    ino_t inode;
    off_t size;
    timespec modified;
    timespec changed;
    QByteArray content;
};

bool operator==(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool sameFile(const struct stat& now, const CachedFile& cached)
{
    return now.st_dev == cached.device && now.st_ino == cached.inode &&
           now.st_size == cached.size && now.st_mtim == cached.modified &&
           now.st_ctim == cached.changed;
}

// File times come from a coarse clock, so a change made within the same tick as the read
// keeps the times that were read. Only a file whose last change is well in the past when
// it is read is kept; anything younger is read again at the next access.
bool settled(const struct stat& identity)
{
    constexpr time_t Margin = 2;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return identity.st_ctim.tv_sec + Margin < now.tv_sec &&
           identity.st_mtim.tv_sec + Margin < now.tv_sec;
}

class FileCache
{
public:
    std::optional<QByteArray> find(const QString& path, const struct stat& now)
    {
        const QMutexLocker locker(&m_mutex);
        const auto it = m_files.constFind(path);
        if (it == m_files.cend() || !sameFile(now, *it))
            return std::nullopt;
        return it->content;
    }

    void keep(const QString& path, const FileRead& file)
    {
        const QMutexLocker locker(&m_mutex);
        // The program uses two files; tests and tools may pass many.
        if (m_files.size() >= 16)
            m_files.clear();
        const struct stat& id = file.identity;
        m_files.insert(path, CachedFile{id.st_dev, id.st_ino, id.st_size, id.st_mtim, id.st_ctim,
                                        file.content});
    }

    void drop(const QString& path)
    {
        const QMutexLocker locker(&m_mutex);
        m_files.remove(path);
    }

private:
    QMutex m_mutex;
    QHash<QString, CachedFile> m_files;
};

FileCache& fileCache()
{
    static FileCache cache;
    return cache;
}

// The file at the end of the chain of symbolic links that starts at `path` (`path` itself
// when it is no link). The final file need not exist. Empty with errno set when the chain
// is too long or a link cannot be read.
QString finalTarget(const QString& path)
{
    QString current = path;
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
        if (length >= link.size()) {
            errno = ENAMETOOLONG;
            return {};
        }
        const QString next = QFile::decodeName(link.first(length));
        current =
            next.startsWith(u'/') ? next : QFileInfo(current).path() + QLatin1Char('/') + next;
    }
    errno = ELOOP;
    return {};
}

// Temporary files of writers that died before their rename. Called under the lock of the
// target, when no other writer can be between creating and renaming its temporary file.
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

// Puts `content` in place of the regular file `target` in one step: a temporary file in
// the same folder is written and synced completely before it is renamed over the old one,
// so a crash or a full disk leaves the old file whole. Messages name `shownName`.
bool replaceFile(const QString& target, const QString& shownName, const struct stat* old,
                 const QByteArray& content, const Report& report)
{
    const QFileInfo targetInfo(target);
    const QByteArray targetName = QFile::encodeName(target);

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
        report.system(Message::CannotCreateBeside, shownName);
        return false;
    }
    const auto fail = [&](Message what) {
        report.system(what, shownName);
        ::close(fd);
        ::unlink(tempName.constData());
        return false;
    };
    if (old) {
        // Best effort for the owner: only root may give the file back to another user.
        [[maybe_unused]] const int owned = ::fchown(fd, old->st_uid, old->st_gid);
        if (::fchmod(fd, old->st_mode & 07777) != 0)
            return fail(Message::CannotKeepPermissions);
    }
    if (!writeAll(fd, content))
        return fail(Message::CannotWrite);
    if (::fsync(fd) != 0)
        return fail(Message::CannotWrite);
    if (::close(fd) != 0) {
        report.system(Message::CannotWrite, shownName);
        ::unlink(tempName.constData());
        return false;
    }
    if (::rename(tempName.constData(), targetName.constData()) != 0) {
        report.system(Message::CannotReplace, shownName);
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
// two programs never interleave a read and a replace of the same settings file. flock
// works on a read-only descriptor, so a lock file left by another user (root) never stops
// the owner of the settings file; a new lock file is given that owner.
class WriteLock
{
public:
    WriteLock(const QString& path, const struct stat* settingsFile)
    {
        const QByteArray name = QFile::encodeName(path);
        m_fd = ::open(name.constData(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (m_fd >= 0 && settingsFile && ::geteuid() == 0) {
            [[maybe_unused]] const int owned =
                ::fchown(m_fd, settingsFile->st_uid, settingsFile->st_gid);
        }
        if (m_fd < 0 && errno == EEXIST)
            m_fd = ::open(name.constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (m_fd < 0) {
            m_error = errno;
            return;
        }
        int rc;
        do
            rc = ::flock(m_fd, LOCK_EX);
        while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            m_error = errno;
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
    int error() const { return m_error; }

private:
    int m_fd = -1;
    int m_error = 0;
};

// Why `path` cannot name a settings file, or no message when it can.
UserMessage nameRefusal(const QString& path)
{
    if (path.isEmpty())
        return {Message::NoFileName, {}};
    const QString fileName = QFileInfo(path).fileName();
    if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String(".."))
        return {Message::NamesFolder, {path}};
    return {};
}

Message refusalMessage(ProfileText::Refusal refusal)
{
    switch (refusal) {
    case ProfileText::Refusal::LineBreak:
        return Message::RefusedLineBreak;
    case ProfileText::Refusal::EmptySection:
        return Message::RefusedEmptySection;
    case ProfileText::Refusal::EmptyKey:
        return Message::RefusedEmptyKey;
    case ProfileText::Refusal::KeyWithEquals:
        return Message::RefusedKeyWithEquals;
    case ProfileText::Refusal::KeyWithBracket:
    case ProfileText::Refusal::None:
        break;
    }
    return Message::RefusedKeyWithBracket;
}

} // namespace

QString Profile::read(const QString& path, const QString& section, const QString& key)
{
    return QString::fromUtf8(readBytes(path, section.toUtf8(), key.toUtf8()));
}

bool Profile::write(const QString& path, const QString& section, const QString& key,
                    const QString& value, UserMessage* error)
{
    return writeBytes(path, section.toUtf8(), key.toUtf8(), value.toUtf8(), error);
}

QByteArray Profile::readBytes(const QString& path, QByteArrayView section, QByteArrayView key)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat now
    {};
    // One stat while the file is unchanged. Whatever it shows that is not a regular file
    // of at most MaxFileSize bytes is never opened.
    if (::stat(name.constData(), &now) != 0 || !S_ISREG(now.st_mode) || now.st_size > MaxFileSize) {
        fileCache().drop(path);
        return {};
    }
    if (const std::optional<QByteArray> cached = fileCache().find(path, now))
        return ProfileText::value(*cached, section, key);

    const FileRead file = readFile(name);
    if (file.status != FileRead::Read) {
        fileCache().drop(path);
        return {};
    }
    if (settled(file.identity))
        fileCache().keep(path, file);
    else
        fileCache().drop(path);
    return ProfileText::value(file.content, section, key);
}

QString Profile::lockPath(const QString& path)
{
    const QFileInfo info(path);
    return info.path() + QLatin1String("/.") + info.fileName() + QLatin1String(".lock");
}

bool Profile::writeBytes(const QString& path, QByteArrayView section, QByteArrayView key,
                         QByteArrayView value, UserMessage* error)
{
    return writeEntries(
        path, {Entry{section.toByteArray(), key.toByteArray(), value.toByteArray()}}, error);
}

bool Profile::writeEntries(const QString& path, const QList<Entry>& entries, UserMessage* error)
{
    const Report report{error};
    report({});
    for (const Entry& entry : entries) {
        const auto refused = ProfileText::refusal(entry.section, entry.key, entry.value);
        if (refused != ProfileText::Refusal::None) {
            report({Message::EntryRefused, {path, UserMessage{refusalMessage(refused), {}}}});
            return false;
        }
    }
    if (const UserMessage refused = nameRefusal(path); !refused.isNull()) {
        report(refused);
        return false;
    }
    if (entries.isEmpty())
        return true;

    const QString target = finalTarget(path);
    if (target.isEmpty()) {
        report.system(Message::CannotFollowLinks, path);
        return false;
    }
    const QByteArray targetName = QFile::encodeName(target);
    // Checked before the lock too, so that nothing is created beside such a file.
    struct stat found
    {};
    const bool exists = ::stat(targetName.constData(), &found) == 0;
    if (exists && !S_ISREG(found.st_mode)) {
        report({Message::NotRegularFile, {path}});
        return false;
    }
    if (exists && found.st_size > MaxFileSize) {
        report({Message::FileTooLarge, {path}});
        return false;
    }
    // The rename needs only the folder's permission; the file's own must allow the write.
    const auto writable = [&] {
        return ::faccessat(AT_FDCWD, targetName.constData(), W_OK, AT_EACCESS) == 0;
    };
    if (exists && !writable()) {
        report.system(Message::CannotWrite, path);
        return false;
    }

    const WriteLock lock(lockPath(target), exists ? &found : nullptr);
    if (!lock.held()) {
        report.system(Message::CannotLock, path, lock.error());
        return false;
    }

    const FileRead current = readFile(targetName);
    switch (current.status) {
    case FileRead::Read:
    case FileRead::Missing:
        break;
    case FileRead::NotRegular:
        report({Message::NotRegularFile, {path}});
        return false;
    case FileRead::TooLarge:
        report({Message::FileTooLarge, {path}});
        return false;
    case FileRead::Failed:
        // Writing now would throw away entries that could not be read.
        report.system(Message::CannotRead, path, current.error);
        return false;
    }
    const bool existed = current.status == FileRead::Read;
    if (existed && !writable()) {
        report.system(Message::CannotWrite, path);
        return false;
    }

    std::optional<QByteArray> content;
    for (const Entry& entry : entries) {
        const QByteArray& before = content ? *content : current.content; // null: no file
        if (std::optional<QByteArray> after =
                ProfileText::withEntry(before, entry.section, entry.key, entry.value))
            content = std::move(after);
    }
    if (!content)
        return true;

    fileCache().drop(path);
    fileCache().drop(target);
    return replaceFile(target, path, existed ? &current.identity : nullptr, *content, report);
}

} // namespace Trelk
