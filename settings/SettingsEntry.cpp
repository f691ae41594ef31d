/*
 * Passes settings reads and writes to Profile, with the path chosen separately for each direction.
 */
#include "settings/SettingsEntry.h"

#include "settings/Profile.h"

namespace Trelk {

QString ReadSettingsEntry(SettingsFile file, const QString& Entete, const QString& Variable)
{
    return Profile::read(SettingsFileToRead(file), Entete, Variable);
}

QString WriteSettingsEntry(SettingsFile file, const QString& Entete, const QString& Variable,
                           const QString& Valeur, UserMessage* error)
{
    // The result is dropped, so a failure shows only through *error.
    Profile::write(SettingsFileToWrite(file), Entete, Variable, Valeur, error);
    return {};
}

} // namespace Trelk
