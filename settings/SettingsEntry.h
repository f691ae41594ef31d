#pragma once

#include "common/MessageText.h"
#include "common/ProgramFolder.h"

#include <QString>

namespace Trelk {

// The one read routine and the one write routine behind the library's settings routines
// (LireINI and EcrireINI, LireINI2 and EcrireINI2, LireMoneyINI), each bound to its file.

// The value of `Variable` in section `Entete`, or "" when anything is missing.
QString ReadSettingsEntry(SettingsFile file, const QString& Entete, const QString& Variable);

// Always returns ""; *error (when given) is why the write failed, no message when it
// succeeded.
QString WriteSettingsEntry(SettingsFile file, const QString& Entete, const QString& Variable,
                           const QString& Valeur, UserMessage* error);

} // namespace Trelk
