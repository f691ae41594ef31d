/*
 * Passes the lookup to ReadSettingsEntry for Money.ini directly, without needing an Fconv
 * instance.
 */
#include "settings/LireMoneyINI.h"

#include "settings/SettingsEntry.h"

namespace Trelk {

QString LireMoneyINI(const QString& Entete, const QString& Variable)
{
    return ReadSettingsEntry(SettingsFile::Money, Entete, Variable);
}

} // namespace Trelk
