#include "settings/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>

namespace Trelk {

namespace {

QString& testingFolder()
{
    static QString folder;
    return folder;
}

} // namespace

QString ProgramFolder()
{
    if (!testingFolder().isEmpty())
        return testingFolder();
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&ProgramFolder), &info) == 0 || !info.dli_fname)
        return QDir::currentPath();
    QString file = QFile::decodeName(info.dli_fname);
    // The program itself may be named as it was started; its link in /proc is absolute.
    if (QFileInfo(file).isRelative())
        file = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return QFileInfo(file).absolutePath();
}

QString MoneyIniPath()
{
    return ProgramFolder() + QLatin1String("/Money.ini");
}

QString TesselIniPath()
{
    return ProgramFolder() + QLatin1String("/Tessel.ini");
}

void SetProgramFolderForTesting(const QString& folder)
{
    testingFolder() = folder;
}

} // namespace Trelk
