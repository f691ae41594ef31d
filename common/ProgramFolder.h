#pragma once

#include <QString>

namespace Trelk {

// The program folder: Plumo, libTrelk.so, Tessel.ini, Money.ini and the read-me documents
// live there. The host and the library each build this in.
QString ProgramFolder();
QString MoneyIniPath();
QString TesselIniPath();

// Tests point the program at a temporary folder; an empty folder restores the default.
void SetProgramFolderForTesting(const QString& folder);

// How the folder is found where no test set it: the host from its executable, the library
// from its own file. Each of them defines this once.
QString FindProgramFolder();

} // namespace Trelk
