#include "calculator/TapeFile.h"

#include <QSaveFile>

namespace Trelk {

bool WriteTapeFile(const QString& fileName, const QByteArray& bytes, QString* reason)
{
    QSaveFile file(fileName);
    // Unbuffered, so that a short write (a full disk, a file size limit) is seen here: the
    // buffered device would commit the truncated file as a success.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        *reason = file.errorString();
        return false;
    }
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) {
            *reason = file.errorString();
            return false; // the temporary file goes with `file`
        }
        written += n;
    }
    if (!file.commit()) {
        *reason = file.errorString();
        return false;
    }
    return true;
}

} // namespace Trelk
