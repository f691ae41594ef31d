#pragma once

#include <QString>

namespace Plumo {

// The folder of the Plumo program: libTrelk.so, Tessel.ini, Money.ini and the read-me
// documents live there.
QString ProgramFolder();
QString TesselIniPath();

// Tests point the host at a temporary folder; an empty folder restores the default.
void SetProgramFolderForTesting(const QString& folder);

} // namespace Plumo
