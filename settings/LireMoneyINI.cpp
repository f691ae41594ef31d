#include "settings/LireMoneyINI.h"

#include "common/ProgramFolder.h"
#include "settings/Profile.h"

namespace Trelk {

QString LireMoneyINI(const QString& Entete, const QString& Variable)
{
    return Profile::read(SettingsFileToRead(SettingsFile::Money), Entete, Variable);
}

} // namespace Trelk
