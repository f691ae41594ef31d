#pragma once

#include "common/MessageText.h"

#include <functional>

namespace Trelk::StoredLanguage {

// The interface language is stored as one letter under [Langue] Value in Tessel.ini: "A"
// French, "B" English, "C" German, "D" Spanish, "E" Italian, "F" Portuguese, "G" Japanese.
// Anything else, a missing entry or a missing file is no language. Every call reads the
// file as it is now.

// 0 to 6 for the stored letter "A" to "G"; -1 when no language is stored.
int Index();

// The letter of the language that messages are shown in: the stored one; otherwise the
// language of the default locale when it is one of the seven; otherwise "B", English.
char MessageLanguage();

// Stores the language of index 0 to 6. False, with the reason in *error when given, when
// Tessel.ini could not be written. `whileWaiting` runs while another program holds the
// file's lock (see Profile::writeEntries).
bool Store(int index, UserMessage* error = nullptr, const std::function<void()>& whileWaiting = {});

// A user's first start on a system install: when the settings are the user's own and no
// Tessel.ini can be read, neither theirs nor the program folder's, stores the language of
// the locale named by LC_ALL, LC_MESSAGES or LANG, as the per-user installer does (French
// A, German C, Spanish D, Italian E, Portuguese F, Japanese G, anything else English B).
// An install of the user's own gets its Tessel.ini from the installer.
void StoreFirstLanguage();

} // namespace Trelk::StoredLanguage
