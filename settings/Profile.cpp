#include "settings/Profile.h"

#include "settings/ProfileText.h"
#include "storage/InPlaceFile.h"
#include "storage/ReadFile.h"
#include "storage/ReplaceFile.h"
#include "storage/WriteLock.h"
#include "storage/WriteWay.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QScopeGuard>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace Trelk {

namespace {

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

    void keep(const QString& path, const FileContent& file)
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

UserMessage busy(const QString& path)
{
    return {Message::FileBusy, {path, QString::number(Profile::LockWaitSeconds)}};
}

UserMessage systemFailure(Message id, const QString& path, int code)
{
    return {id, {path, MessageArgument::systemError(code)}};
}

// The failure to create a file in the folder of `target`, put into words for the settings
// file `path`: where the folder is to blame it is named, else `otherwise` says what failed.
UserMessage creationRefusal(const QString& path, const QString& target, int code, Message otherwise)
{
    const QString folder = QDir::cleanPath(QFileInfo(target).path());
    if (code == ENOENT)
        return {Message::FolderMissing, {path, folder}};
    if (code == EACCES || code == EPERM || code == EROFS)
        return {Message::FolderNotWritable, {path, folder, MessageArgument::systemError(code)}};
    return systemFailure(otherwise, path, code);
}

// What a user reads when writing the settings file `path`, whose final target is `target`,
// failed in the storage layer.
UserMessage messageFor(const FileError& error, const QString& path, const QString& target)
{
    using Step = FileError::Step;
    switch (error.step) {
    case Step::None:
    case Step::Missing:
        break;
    case Step::FollowLinks:
        return systemFailure(Message::CannotFollowLinks, path, error.code);
    case Step::LinkRefused:
        return {Message::LinkRefused, {path}};
    case Step::NotRegular:
        return {Message::NotRegularFile, {path}};
    case Step::TooLarge:
        return {Message::FileTooLarge, {path}};
    case Step::Read:
        // Writing now would throw away entries that could not be read.
        return systemFailure(Message::CannotRead, path, error.code);
    case Step::WriteRefused:
    case Step::Write:
        return systemFailure(Message::CannotWrite, path, error.code);
    case Step::Lock:
        return error.code == EWOULDBLOCK ? busy(path)
                                         : systemFailure(Message::CannotLock, path, error.code);
    case Step::NameChanged:
        return busy(path);
    case Step::LockNotCreated:
        return creationRefusal(path, target, error.code, Message::CannotLock);
    case Step::LockInTheWay:
        return {Message::LockInTheWay,
                {path, LockPath(target), MessageArgument::systemError(error.code)}};
    case Step::LockIsTheFile:
        return {Message::LockIsTheFile, {path, LockPath(target)}};
    case Step::CreateBeside:
        return creationRefusal(path, target, error.code, Message::CannotCreateBeside);
    case Step::KeepPermissions:
        return systemFailure(Message::CannotKeepPermissions, path, error.code);
    case Step::Replace:
        return systemFailure(Message::CannotReplace, path, error.code);
    case Step::Rewrite:
        return systemFailure(error.oldContentKept ? Message::InPlaceOldKept
                                                  : Message::InPlaceOldLost,
                             path, error.code);
    }
    return {};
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

// The settings file `path` with `entries` set, when the result is still readable as one.
struct NewContent
{
    std::optional<QByteArray> content; // nothing: no entry changes the file
    UserMessage refusal;
};

NewContent newContent(const QByteArray& current, const QList<Profile::Entry>& entries,
                      const QString& path)
{
    NewContent result{withEntries(current, entries), {}};
    // A larger file would read as empty from then on.
    if (result.content && result.content->size() > Profile::MaxFileSize)
        result.refusal = {Message::WouldBeTooLarge, {path}};
    return result;
}

// What `entries` make of `current`, the file `target` as read under the lock, once the
// checks that every write makes then pass: the file was read or is missing, this user may
// write it, and the result is still a settings file. Neither content nor message: nothing
// changes. The read cache forgets both names of a file that will change.
NewContent checkedContent(const FileContent& current, const QList<Profile::Entry>& entries,
                          const QString& path, const QString& target)
{
    if (!current.read() && !current.error.missing())
        return {std::nullopt, messageFor(current.error, path, target)};
    if (current.read()) {
        const FileError refused = WriteRefusal(QFile::encodeName(target), current.identity);
        if (refused.failed())
            return {std::nullopt, messageFor(refused, path, target)};
    }
    NewContent next = newContent(current.content, entries, path);
    if (next.content && next.refusal.isNull()) {
        fileCache().drop(path);
        fileCache().drop(target);
    }
    return next;
}

// Writes `entries` into `target`, a file with several names, in place: a replacement would
// give this name a new file and leave the others with the old one. Writers through another
// name take another lock file, so this also locks the file itself. A failed rewrite leaves
// the old content.
UserMessage rewriteLinkedFile(const QString& target, const QString& path,
                              const QList<Profile::Entry>& entries, const LockWait& wait)
{
    const int fd = ::open(QFile::encodeName(target).constData(),
                          O_RDWR | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return systemFailure(Message::CannotWrite, path, errno);
    const auto closing = qScopeGuard([fd] { ::close(fd); });
    if (const FileError locked = LockOpenFile(fd, wait); locked.failed())
        return messageFor(locked, path, target);
    // A rewrite cut short is undone before this one reads what the file holds.
    if (const FileError failure = PutBackRollback(fd, target, Profile::MaxFileSize);
        failure.failed())
        return messageFor(failure, path, target);
    const FileContent current = ReadOpenFile(fd, Profile::MaxFileSize);
    const NewContent next = checkedContent(current, entries, path, target);
    if (!next.content || !next.refusal.isNull())
        return next.refusal;
    return messageFor(RewriteInPlace(fd, target, current.content, *next.content), path, target);
}

// Writes `entries` into `target`, the final target of `path`'s links, under the writers'
// lock of `target`. Sets *nameChanged, and writes nothing, when `path` led elsewhere by the
// time the lock was held.
UserMessage writeTarget(const QString& path, const QString& target,
                        const QList<Profile::Entry>& entries, const LockWait& wait,
                        bool* nameChanged)
{
    const QByteArray targetName = QFile::encodeName(target);
    // Checked before the lock too, so that nothing is created beside such a file.
    struct stat found
    {};
    const bool exists = ::stat(targetName.constData(), &found) == 0;
    if (exists && !S_ISREG(found.st_mode))
        return {Message::NotRegularFile, {path}};
    if (exists && found.st_size > Profile::MaxFileSize)
        return {Message::FileTooLarge, {path}};
    // The rename needs only the folder's permission; the file's own must allow the write.
    if (const FileError refused = exists ? WriteRefusal(targetName, found) : FileError{};
        refused.failed())
        return messageFor(refused, path, target);

    const WriteLock lock(LockPath(target), exists ? &found : nullptr, wait);
    if (!lock.held())
        return messageFor(lock.error(), path, target);
    // Anything may have changed while this waited for the lock: the name may lead to another
    // file now, and the target is read again, never through a link that appeared meanwhile.
    if (QString now; FinalTarget(path, now).failed() || now != target) {
        *nameChanged = true;
        return {};
    }
    const FileContent current = ReadFile(targetName, Profile::MaxFileSize, FollowLink::No);
    // A file with several names is rewritten in place. Where nothing can be kept beside it to
    // undo a rewrite cut short, the replacement below is refused as in a folder that takes no
    // new file: a settings file is never left neither old nor new.
    if (current.read() && HowToWrite(target, current.identity) == WriteWay::InPlace)
        return rewriteLinkedFile(target, path, entries, wait);
    const NewContent next = checkedContent(current, entries, path, target);
    if (!next.content || !next.refusal.isNull())
        return next.refusal;
    RemoveLeftovers(target);
    const FileError replaced =
        ReplaceFile(target, current.read() ? &current.identity : nullptr, *next.content);
    // The content read was a rollback copy's where a rewrite was cut short: it is in the new
    // file now.
    if (!replaced.failed())
        DropRollback(target);
    return messageFor(replaced, path, target);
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

    const FileContent file = ReadFile(name, MaxFileSize);
    if (!file.read()) {
        fileCache().drop(path);
        return {};
    }
    if (settled(file.identity))
        fileCache().keep(path, file);
    else
        fileCache().drop(path);
    return ProfileText::value(file.content, section, key);
}

Result<QByteArray> Profile::readChecked(const QString& path, QByteArrayView section,
                                        QByteArrayView key)
{
    const FileContent file = ReadFile(QFile::encodeName(path), MaxFileSize);
    if (file.read() || file.error.missing())
        return Result<QByteArray>::success(ProfileText::value(file.content, section, key));
    int code = file.error.code;
    if (file.error.step == FileError::Step::NotRegular) // a FIFO, a device or a socket
        code = S_ISDIR(file.identity.st_mode) ? EISDIR : ENOTSUP;
    else if (file.error.step == FileError::Step::TooLarge)
        code = EFBIG;
    return Result<QByteArray>::failure(systemFailure(Message::CannotRead, path, code));
}

bool Profile::writeBytes(const QString& path, QByteArrayView section, QByteArrayView key,
                         QByteArrayView value, UserMessage* error)
{
    return writeEntries(
        path, {Entry{section.toByteArray(), key.toByteArray(), value.toByteArray()}}, error);
}

bool Profile::writeEntries(const QString& path, const QList<Entry>& entries, UserMessage* error,
                           const std::function<void()>& whileWaiting)
{
    const auto finish = [error](const UserMessage& reason) {
        if (error)
            *error = reason;
        return reason.isNull();
    };
    for (const Entry& entry : entries) {
        const auto refused = ProfileText::refusal(entry.section, entry.key, entry.value);
        if (refused != ProfileText::Refusal::None)
            return finish(
                {Message::EntryRefused, {path, UserMessage{refusalMessage(refused), {}}}});
    }
    if (const UserMessage refused = nameRefusal(path); !refused.isNull())
        return finish(refused);
    if (entries.isEmpty())
        return finish({});

    const LockWait wait{QDeadlineTimer(qint64(LockWaitSeconds) * 1000), whileWaiting};
    // A name that leads to another file each time the lock is held is given up like a lock
    // that is never free.
    for (int round = 0; round < 8; ++round) {
        QString target;
        if (const FileError unfollowed = FinalTarget(path, target); unfollowed.failed())
            return finish(messageFor(unfollowed, path, path));
        bool nameChanged = false;
        const UserMessage failure = writeTarget(path, target, entries, wait, &nameChanged);
        if (!nameChanged)
            return finish(failure);
    }
    return finish(busy(path));
}

} // namespace Trelk
