#include "settings/Profile.h"

#include "common/InPlaceFile.h"
#include "settings/ProfileText.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QScopeGuard>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <random>
#include <string_view>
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

// The whole regular file open on `fd` with the identity of what was read: only a regular
// file of at most MaxFileSize bytes is read (not a device, nor a huge file).
FileRead readOpenFile(int fd)
{
    FileRead result;
    const auto finish = [&](FileRead::Status status) {
        result.status = status;
        if (status != FileRead::Read)
            result.content = QByteArray();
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
        const ssize_t count = ::pread(fd, buffer, sizeof buffer, off_t(result.content.size()));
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

// The whole file `name`. Plain system calls: the host's timer reads Tessel.ini every
// second. The open does not block (a FIFO in place of the file).
FileRead readFile(const QByteArray& name)
{
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        FileRead result;
        result.error = errno;
        result.status = (errno == ENOENT || errno == ENOTDIR) ? FileRead::Missing
                        : errno == ENXIO                      ? FileRead::NotRegular
                                                              : FileRead::Failed;
        return result;
    }
    FileRead result = readOpenFile(fd);
    ::close(fd);
    return result;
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

// Temporary files of a target are named by this prefix and a random number in base 36.
QString tempPrefix(const QFileInfo& target)
{
    return QLatin1Char('.') + target.fileName() + QLatin1String(".tmp-");
}

QString tempFileName(const QFileInfo& target, std::uint32_t number)
{
    return target.path() + QLatin1Char('/') + tempPrefix(target) + QString::number(number, 36);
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

// Temporary files of writers of `target` that died before their rename. Called under the
// lock of the target, when no other writer of it can be between creating and renaming its
// temporary file; writers of other files hold other locks, so only our own names go.
void removeLeftovers(const QFileInfo& target)
{
    const QByteArray prefix = QFile::encodeName(tempPrefix(target));
    DIR* folder = ::opendir(QFile::encodeName(target.path()).constData());
    if (!folder)
        return;
    QList<QByteArray> names;
    while (const dirent* entry = ::readdir(folder)) {
        if (isTempName(entry->d_name, std::string_view(prefix.constData(), prefix.size())))
            names.append(entry->d_name);
    }
    for (const QByteArray& name : names)
        ::unlinkat(::dirfd(folder), name.constData(), 0);
    ::closedir(folder);
}

// The failure to create a file in the folder of `target`, where the folder is to blame.
UserMessage folderRefusal(const QString& shownName, const QString& target, int code)
{
    const QString folder = QDir::cleanPath(QFileInfo(target).path());
    if (code == ENOENT)
        return {Message::FolderMissing, {shownName, folder}};
    if (code == EACCES || code == EPERM || code == EROFS)
        return {Message::FolderNotWritable,
                {shownName, folder, MessageArgument::systemError(code)}};
    return {};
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
        tempName = QFile::encodeName(tempFileName(targetInfo, random()));
        // Mode 0666 lets the umask decide, as for any newly created file.
        fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        const int code = errno;
        if (const UserMessage refusal = folderRefusal(shownName, target, code); !refusal.isNull())
            report(refusal);
        else
            report.system(Message::CannotCreateBeside, shownName, code);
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

// Takes the exclusive lock on `fd` by `deadline`. While another program holds it, this
// tries again every few milliseconds: on the thread of the application's event loop the
// loop turns in between, so that the window repaints and its timers run, but without user
// input, so that nothing starts a second save meanwhile; elsewhere the thread sleeps.
// 0 once locked, else the error: EWOULDBLOCK when the lock was still taken at the deadline.
int lockBy(int fd, const QDeadlineTimer& deadline)
{
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return 0;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return errno;
        if (deadline.hasExpired())
            return EWOULDBLOCK;
        const QCoreApplication* application = QCoreApplication::instance();
        if (application && application->thread() == QThread::currentThread())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        const timespec pause{0, 2'000'000};
        ::nanosleep(&pause, nullptr);
    }
}

// Holds an exclusive advisory lock on the writers' lock file while it lives, so that
// two programs never interleave a read and a replace of the same settings file. flock
// works on a read-only descriptor, so a lock file left by another user (root) never stops
// the owner of the settings file; a new lock file is given that owner. The lock file is
// ours: anything else at its name (a link, a FIFO, a folder) is replaced, never followed.
class WriteLock
{
public:
    enum class Status
    {
        Held,
        Busy,       // another program held it until the deadline
        NotCreated, // no lock file could be created in the folder
        InTheWay,   // something that is no lock file stands at its name and stays
        Failed
    };

    WriteLock(const QString& path, const struct stat* settingsFile, const QDeadlineTimer& deadline)
    {
        const QByteArray name = QFile::encodeName(path);
        // Another writer may replace an odd entry or create the lock file meanwhile: then
        // the next round finds it.
        for (int round = 0; round < 8; ++round) {
            m_fd = ::open(name.constData(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          0666);
            if (m_fd >= 0) {
                if (settingsFile && ::geteuid() == 0) {
                    [[maybe_unused]] const int owned =
                        ::fchown(m_fd, settingsFile->st_uid, settingsFile->st_gid);
                }
            } else if (errno != EEXIST) {
                fail(Status::NotCreated, errno);
                return;
            } else if (!openExisting(name)) {
                if (m_status != Status::Held)
                    return;
                continue;
            }
            if (const int error = lockBy(m_fd, deadline)) {
                fail(error == EWOULDBLOCK ? Status::Busy : Status::Failed, error);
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
        fail(Status::Busy, EWOULDBLOCK);
    }
    ~WriteLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

    Status status() const { return m_status; }
    int error() const { return m_error; }

private:
    void fail(Status status, int error)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        m_status = status;
        m_error = error;
    }

    // Opens the lock file that exists at `name`; false when this round found no lock file
    // (status still Held: try again) or failed. Whatever is not a regular file is removed
    // without opening it: a device could react to an open.
    bool openExisting(const QByteArray& name)
    {
        struct stat found
        {};
        if (::lstat(name.constData(), &found) != 0) {
            if (errno != ENOENT)
                fail(Status::Failed, errno);
            return false;
        }
        if (!S_ISREG(found.st_mode)) {
            const int removed =
                S_ISDIR(found.st_mode) ? ::rmdir(name.constData()) : ::unlink(name.constData());
            if (removed != 0 && errno != ENOENT)
                fail(Status::InTheWay, errno);
            return false;
        }
        m_fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (m_fd < 0 && errno != ENOENT && errno != ELOOP)
            fail(Status::Failed, errno);
        return m_fd >= 0;
    }

    int m_fd = -1;
    Status m_status = Status::Held;
    int m_error = 0;
};

// 0 when this user may change the file `name` of identity `file`, else the reason. A file
// without any write permission bit is read-only for everyone: access() lets root write it.
int writeRefusal(const QByteArray& name, const struct stat& file)
{
    if ((file.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return EACCES;
    return ::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

// `content` with every entry set, or nothing when none changes it.
std::optional<QByteArray> withEntries(const QByteArray& content,
                                      const QList<Profile::Entry>& entries)
{
    std::optional<QByteArray> result;
    for (const Profile::Entry& entry : entries) {
        const QByteArray& before = result ? *result : content; // null: no file
        if (std::optional<QByteArray> after =
                ProfileText::withEntry(before, entry.section, entry.key, entry.value))
            result = std::move(after);
    }
    return result;
}

UserMessage busy(const QString& path)
{
    return {Message::FileBusy, {path, QString::number(Profile::LockWaitSeconds)}};
}

// Whether `file` can be written as it was read; the message says why not.
UserMessage readRefusal(const FileRead& file, const QString& path)
{
    switch (file.status) {
    case FileRead::Read:
    case FileRead::Missing:
        break;
    case FileRead::NotRegular:
        return {Message::NotRegularFile, {path}};
    case FileRead::TooLarge:
        return {Message::FileTooLarge, {path}};
    case FileRead::Failed:
        // Writing now would throw away entries that could not be read.
        return {Message::CannotRead, {path, MessageArgument::systemError(file.error)}};
    }
    return {};
}

// Writes `entries` into `target`, a file with several names, in place: a replacement would
// give this name a new file and leave the others with the old one. Writers through another
// name take another lock file, so this also locks the file itself. A failed rewrite leaves
// the old content.
bool rewriteLinkedFile(const QString& target, const QString& path,
                       const QList<Profile::Entry>& entries, const QDeadlineTimer& deadline,
                       const Report& report)
{
    const QByteArray targetName = QFile::encodeName(target);
    const int fd =
        ::open(targetName.constData(), O_RDWR | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        report.system(Message::CannotWrite, path);
        return false;
    }
    const auto closing = qScopeGuard([fd] { ::close(fd); });
    if (const int error = lockBy(fd, deadline)) {
        if (error == EWOULDBLOCK)
            report(busy(path));
        else
            report.system(Message::CannotLock, path, error);
        return false;
    }
    const FileRead current = readOpenFile(fd);
    if (const UserMessage refused = readRefusal(current, path); !refused.isNull()) {
        report(refused);
        return false;
    }
    if (const int refused = writeRefusal(targetName, current.identity)) {
        report.system(Message::CannotWrite, path, refused);
        return false;
    }
    const std::optional<QByteArray> content = withEntries(current.content, entries);
    if (!content)
        return true;
    if (content->size() > Profile::MaxFileSize) {
        report({Message::WouldBeTooLarge, {path}});
        return false;
    }
    fileCache().drop(path);
    fileCache().drop(target);
    if (const std::optional<InPlaceFailure> failure =
            RewriteInPlace(fd, current.content, *content)) {
        report({failure->oldContentKept ? Message::InPlaceOldKept : Message::InPlaceOldLost,
                {path, MessageArgument::systemError(failure->error)}});
        return false;
    }
    return true;
}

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
    if (const int refused = exists ? writeRefusal(targetName, found) : 0) {
        report.system(Message::CannotWrite, path, refused);
        return false;
    }

    const QDeadlineTimer deadline(qint64(LockWaitSeconds) * 1000);
    const QString lockName = lockPath(target);
    const WriteLock lock(lockName, exists ? &found : nullptr, deadline);
    switch (lock.status()) {
    case WriteLock::Status::Held:
        break;
    case WriteLock::Status::Busy:
        report(busy(path));
        return false;
    case WriteLock::Status::NotCreated:
        if (const UserMessage refusal = folderRefusal(path, target, lock.error());
            !refusal.isNull()) {
            report(refusal);
            return false;
        }
        report.system(Message::CannotLock, path, lock.error());
        return false;
    case WriteLock::Status::InTheWay:
        report(
            {Message::LockInTheWay, {path, lockName, MessageArgument::systemError(lock.error())}});
        return false;
    case WriteLock::Status::Failed:
        report.system(Message::CannotLock, path, lock.error());
        return false;
    }

    const FileRead current = readFile(targetName);
    if (const UserMessage refused = readRefusal(current, path); !refused.isNull()) {
        report(refused);
        return false;
    }
    const bool existed = current.status == FileRead::Read;
    if (existed && current.identity.st_nlink > 1)
        return rewriteLinkedFile(target, path, entries, deadline, report);
    if (const int refused = existed ? writeRefusal(targetName, current.identity) : 0) {
        report.system(Message::CannotWrite, path, refused);
        return false;
    }

    const std::optional<QByteArray> content = withEntries(current.content, entries);
    if (!content)
        return true;
    // A larger file would read as empty from then on.
    if (content->size() > MaxFileSize) {
        report({Message::WouldBeTooLarge, {path}});
        return false;
    }

    fileCache().drop(path);
    fileCache().drop(target);
    return replaceFile(target, path, existed ? &current.identity : nullptr, *content, report);
}

} // namespace Trelk
