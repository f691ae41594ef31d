#pragma once

#include "common/MessageText.h"

#include <QString>

namespace Trelk {

// The program folder: Plumo, libTrelk.so, Tessel.ini, Money.ini and the read-me documents
// live there. The host and the library each build this in.
QString ProgramFolder();
QString MoneyIniPath();
QString TesselIniPath();

// The letter of the language that messages are shown in now: the one stored in Tessel.ini,
// else the locale's, else English; read afresh at every call.
char MessageLanguage();
// A message in that language.
QString UserText(Message id);
QString UserText(const UserMessage& message);

// Tests point the program at a temporary folder; an empty folder restores the default.
void SetProgramFolderForTesting(const QString& folder);

// How the folder is found where no test set it: the host from its executable, the library
// from its own file. Each of them defines this once.
QString FindProgramFolder();

} // namespace Trelk
