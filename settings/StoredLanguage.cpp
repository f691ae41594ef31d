#include "settings/StoredLanguage.h"

#include "common/ProgramFolder.h"
#include "settings/Profile.h"

#include <QLocale>

namespace Trelk::StoredLanguage {

namespace {

const char section[] = "Langue";
const char key[] = "Value";
constexpr int languages = 7;

// The locale's language among the seven, or -1.
int localeIndex(const QLocale& locale)
{
    switch (locale.language()) {
    case QLocale::French:
        return 0;
    case QLocale::English:
        return 1;
    case QLocale::German:
        return 2;
    case QLocale::Spanish:
        return 3;
    case QLocale::Italian:
        return 4;
    case QLocale::Portuguese:
        return 5;
    case QLocale::Japanese:
        return 6;
    default:
        return -1;
    }
}

char letterOf(int index)
{
    return char('A' + index);
}

} // namespace

int Index()
{
    // Exactly one capital letter: "a" or "AB" is no language.
    const QByteArray letter =
        Profile::readBytes(SettingsFileToRead(SettingsFile::Tessel), section, key);
    if (letter.size() == 1 && letter[0] >= 'A' && letter[0] < letterOf(languages))
        return letter[0] - 'A';
    return -1;
}

char MessageLanguage()
{
    int index = Index();
    if (index < 0)
        index = localeIndex(QLocale());
    return index < 0 ? 'B' : letterOf(index);
}

bool Store(int index, UserMessage* error)
{
    if (index < 0 || index >= languages)
        return false;
    return Profile::writeBytes(SettingsFileToWrite(SettingsFile::Tessel), section, key,
                               QByteArray(1, letterOf(index)), error);
}

} // namespace Trelk::StoredLanguage
