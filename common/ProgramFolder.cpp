#include "common/ProgramFolder.h"

#include "settings/Profile.h"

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

char MessageLanguage()
{
    return MessageLanguage(Profile::readBytes(TesselIniPath(), "Langue", "Value"));
}

QString UserText(Message id)
{
    return MessageText(id, MessageLanguage());
}

QString UserText(const UserMessage& message)
{
    return message.text(MessageLanguage());
}

void SetProgramFolderForTesting(const QString& folder)
{
    testingFolder() = folder;
}

} // namespace Trelk
