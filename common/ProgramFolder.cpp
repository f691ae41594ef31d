#include "common/ProgramFolder.h"

#include <QDir>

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
    return FindProgramFolder();
}

QString MoneyIniPath()
{
    return QDir(ProgramFolder()).filePath(QStringLiteral("Money.ini"));
}

QString TesselIniPath()
{
    return QDir(ProgramFolder()).filePath(QStringLiteral("Tessel.ini"));
}

void SetProgramFolderForTesting(const QString& folder)
{
    testingFolder() = folder;
}

} // namespace Trelk
