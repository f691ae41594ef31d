#include "calculator/TapeFile.h"

#include "common/MessageText.h"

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

bool fail(QString* reason, int error, char language)
{
    *reason = SystemErrorText(error, language);
    return false;
}

// QSaveFile keeps only its own English text; the system's error number it leaves behind
// gives the reason in the user's language.
bool failed(QString* reason, const QSaveFile& file, int error, char language)
{
    *reason = error != 0 ? SystemErrorText(error, language) : file.errorString();
    return false;
}

// Truncates the file and writes it again. Nothing can keep the old content if this fails
// part way, but every failure, including one that only the final flush to the disk shows,
// is reported.
bool writeInPlace(const QString& fileName, const QByteArray& bytes, QString* reason, char language)
{
    const int fd =
        ::open(QFile::encodeName(fileName).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return fail(reason, errno, language);
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : EIO;
            ::close(fd);
            return fail(reason, error, language);
        }
        written += n;
    }
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        return fail(reason, error, language);
    }
    if (::close(fd) != 0)
        return fail(reason, errno, language);
    return true;
}

} // namespace

bool WriteTapeFile(const QString& fileName, const QByteArray& bytes, QString* reason, char language)
{
    QSaveFile file(fileName);
    // Unbuffered, so that a short write (a full disk, a file size limit) is seen here: the
    // buffered device would commit the truncated file as a success.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const int error = errno;
        if (onlyWritableInPlace(fileName))
            return writeInPlace(fileName, bytes, reason, language);
        return failed(reason, file, error, language);
    }
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            return failed(reason, file, errno, language); // the temporary file goes with `file`
        written += n;
    }
    errno = 0;
    if (!file.commit())
        return failed(reason, file, errno, language);
    return true;
}

} // namespace Trelk
