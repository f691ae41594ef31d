#pragma once

#include <QString>

namespace Plumo {

// What the host keeps between two language applications.
struct HostState
{
    QString ReadMePath; // empty until a language has been applied
};

HostState& State();

// Tests start each case from a freshly started host.
void ResetHostStateForTesting();

// The texts that one language letter sets.
struct LanguageTexts
{
    QString captionSuffix;
    QString document; // file name of the read-me document in the program folder
    QString aboutText;
};

// The texts of the language of index 0 ("A", French) to 6 ("G", Japanese), or nullptr
// for anything else.
const LanguageTexts* TextsForLanguage(int index);

// Applies the stored language to the main window's caption, the About text and the
// read-me path. Without a valid letter nothing changes.
void ApplyLanguage();

} // namespace Plumo
