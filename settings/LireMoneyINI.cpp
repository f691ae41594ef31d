#include "settings/LireMoneyINI.h"

#include "settings/Profile.h"
#include "settings/ProgramFolder.h"

namespace Trelk {

QString LireMoneyINI(const QString& Entete, const QString& Variable)
{
    return Profile::read(MoneyIniPath(), Entete, Variable);
}

} // namespace Trelk
