#pragma once

#include <QString>

namespace Plumo {

// The words Qt draws itself (the file and print dialogs, the standard buttons, the context
// menu of a text box) in the language Plumo shows: Qt's own translation, qtbase_*.qm from
// Qt's translations folder, installed into the application for that language.

// Qt's name for the translation of the language letter "A" to "G" ("fr", "pt_BR"), or an
// empty text for English, whose words Qt has already, and for anything else.
QString QtTranslationName(char letter);

// Installs Qt's translation for the language letter, in place of the one installed before;
// English and any other letter remove it. A translation file that is missing or unreadable
// leaves Qt's words in English, without a message. Only a change of language reads a file,
// so it may be called at every tick of the language timer.
void UseQtLanguage(char letter);

// The language whose translation is installed: the letter last asked for, "B" at start.
char QtLanguage();

// Tests read the translations from another folder (an empty one for a missing file); an
// empty text restores Qt's own folder. The next change of language reads it.
void SetQtTranslationsFolderForTesting(const QString& folder);

} // namespace Plumo
