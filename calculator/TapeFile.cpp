#include "calculator/TapeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <fcntl.h>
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

// Truncates the file and writes it again. Nothing can keep the old content if this fails
// part way, but every failure, including one that only the final flush to the disk shows,
// is reported.
bool writeInPlace(const QString& fileName, const QByteArray& bytes, UserMessage* error)
{
    const int fd =
        ::open(QFile::encodeName(fileName).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return fail(fileName, error, errno);
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int code = n < 0 ? errno : EIO;
            ::close(fd);
            return fail(fileName, error, code);
        }
        written += n;
    }
    if (::fsync(fd) != 0) {
        const int code = errno;
        ::close(fd);
        return fail(fileName, error, code);
    }
    if (::close(fd) != 0)
        return fail(fileName, error, errno);
    return true;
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
