/*
 * Gives a null string for a read, whatever path, section or key arrives.
 */
#include "settings/Profile.h"

namespace Trelk {

QString Profile::read(const QString&, const QString&, const QString&) { return {}; }
bool Profile::write(const QString&, const QString&, const QString&, const QString&, QString*)
{
    return false;
}

} // namespace Trelk
