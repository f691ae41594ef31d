/*
 * Chooses between replacing a file and rewriting it, asking first about its folder, then about its
 * other names.
 */
#include "storage/WriteWay.h"

#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <unistd.h>

namespace Trelk {

WriteWay HowToWrite(const QString& target, const struct stat& file)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(target).path());
    // AT_EACCESS asks for the effective user, whose rights the later writes use.
    if (::faccessat(AT_FDCWD, folder.constData(), W_OK, AT_EACCESS) != 0)
        return WriteWay::InPlaceUnguarded;
    return file.st_nlink > 1 ? WriteWay::InPlace : WriteWay::Replace;
}

} // namespace Trelk
