#include "common/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>

namespace Trelk {

QString FindProgramFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&FindProgramFolder), &info) == 0 || !info.dli_fname)
        return QDir::currentPath();
    QString file = QFile::decodeName(info.dli_fname);
    // The program itself may be named as it was started; its link in /proc is absolute.
    if (QFileInfo(file).isRelative())
        file = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return QFileInfo(file).absolutePath();
}

} // namespace Trelk
