#include "host/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace Plumo {

namespace {
QString& folderForTesting()
{
    static QString folder;
    return folder;
}
} // namespace

QString ProgramFolder()
{
    if (!folderForTesting().isEmpty())
        return folderForTesting();
    return QCoreApplication::applicationDirPath();
}

QString TesselIniPath()
{
    return QDir(ProgramFolder()).filePath(QStringLiteral("Tessel.ini"));
}

void SetProgramFolderForTesting(const QString& folder)
{
    folderForTesting() = folder;
}

} // namespace Plumo
