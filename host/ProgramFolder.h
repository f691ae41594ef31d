#pragma once

#include "common/ProgramFolder.h"

namespace Plumo {

// The host finds the program folder from its executable; the rest is common.
using Trelk::ProgramFolder;
using Trelk::SetProgramFolderForTesting;
using Trelk::TesselIniPath;

} // namespace Plumo
