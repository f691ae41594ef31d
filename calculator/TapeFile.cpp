#include "calculator/TapeFile.h"

#include "common/InPlaceFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace Trelk {

namespace {

// True when `fileName` is an existing file that this user may write but whose folder does
// not let a new file be created beside it, so the replace through a temporary file cannot
// work there.
bool onlyWritableInPlace(const QString& fileName)
{
    const QFileInfo info(fileName);
    const QString target = info.canonicalFilePath(); // the file a link leads to
    if (target.isEmpty() || !QFileInfo(target).isFile())
        return false;
    const QByteArray file = QFile::encodeName(target);
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    return ::access(file.constData(), W_OK) == 0 && ::access(folder.constData(), W_OK) != 0;
}

bool fail(const QString& fileName, UserMessage* error, const MessageArgument& reason)
{
    *error = {Message::TapeNotSaved, {QDir::toNativeSeparators(fileName), reason}};
    return false;
}

bool fail(const QString& fileName, UserMessage* error, int code)
{
    return fail(fileName, error, MessageArgument::systemError(code));
}

// QSaveFile keeps only its own English text; the system's error number it leaves behind
// gives the reason in the user's language.
bool failed(const QString& fileName, UserMessage* error, const QSaveFile& file, int code)
{
    return code != 0 ? fail(fileName, error, code) : fail(fileName, error, file.errorString());
}

// An old file up to this size is kept in memory while it is rewritten, to be put back when
// the rewrite fails part way. A larger one (any file may be chosen) is only protected by
// the checks before the rewrite.
constexpr off_t LargestKeptFile = off_t(64) * 1024 * 1024;

// The whole content of the regular file open on `fd`, or nothing when it cannot be read or
// is too large to keep.
std::optional<QByteArray> contentOf(int fd)
{
    struct stat file
    {};
    if (::fstat(fd, &file) != 0 || !S_ISREG(file.st_mode) || file.st_size > LargestKeptFile)
        return std::nullopt;
    QByteArray content(qsizetype(file.st_size), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < content.size()) {
        const ssize_t n =
            ::pread(fd, content.data() + done, size_t(content.size() - done), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0) // shorter than it was a moment ago
            break;
        done += n;
    }
    content.truncate(done);
    return content;
}

// Rewrites the file itself. The new tape must fit (the file-size limit, the disk space)
// before the old one is touched, and a rewrite that still fails puts the old one back; the
// message says whether the file still holds it.
bool writeInPlace(const QString& fileName, const QByteArray& bytes, UserMessage* error)
{
    const QByteArray name = QFile::encodeName(fileName);
    int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0 && errno == EACCES) // a file this user may write but not read
        fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return fail(fileName, error, errno);
    const std::optional<InPlaceFailure> failure = RewriteInPlace(fd, contentOf(fd), bytes);
    ::close(fd);
    if (!failure)
        return true;
    *error = {failure->oldContentKept ? Message::TapeNotSavedOldKept : Message::TapeNotSavedOldLost,
              {QDir::toNativeSeparators(fileName), MessageArgument::systemError(failure->error)}};
    return false;
}

} // namespace

bool WriteTapeFile(const QString& fileName, const QByteArray& bytes, UserMessage* error)
{
    QSaveFile file(fileName);
    // Unbuffered, so that a short write (a full disk, a file size limit) is seen here: the
    // buffered device would commit the truncated file as a success.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const int code = errno;
        if (onlyWritableInPlace(fileName))
            return writeInPlace(fileName, bytes, error);
        return failed(fileName, error, file, code);
    }
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            return failed(fileName, error, file, errno); // the temporary file goes with `file`
        written += n;
    }
    errno = 0;
    if (!file.commit())
        return failed(fileName, error, file, errno);
    return true;
}

} // namespace Trelk
