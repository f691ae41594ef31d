#pragma once

#include <QString>

namespace Trelk {

// The folder of the library file itself; Money.ini and Tessel.ini live there.
QString ProgramFolder();
QString MoneyIniPath();
QString TesselIniPath();

// Tests point the library at a temporary folder; an empty folder restores the default.
void SetProgramFolderForTesting(const QString& folder);

} // namespace Trelk
