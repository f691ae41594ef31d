/*
 * Converts the interface language between an index, its stored letter and a locale. Index() reads
 * the file, MessageLanguage() falls back from that to the default locale and then English, and
 * StoreFirstLanguage() derives an index from the environment for Store(). Both language tables
 * must keep the letter order.
 */
#include "settings/StoredLanguage.h"

#include "common/ProgramFolder.h"
#include "settings/Profile.h"

#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <array>

namespace Trelk::StoredLanguage {

namespace {

const char section[] = "Langue";
const char key[] = "Value";
constexpr int languages = 7;

// The locale's language among the seven, or -1.
int localeIndex(const QLocale& locale)
{
    // The position becomes the letter: Japanese at 6 is 'G'.
    static constexpr std::array<QLocale::Language, languages> inLetterOrder{
        QLocale::French,  QLocale::English,    QLocale::German,  QLocale::Spanish,
        QLocale::Italian, QLocale::Portuguese, QLocale::Japanese};
    const auto found = std::find(inLetterOrder.begin(), inLetterOrder.end(), locale.language());
    return found == inLetterOrder.end() ? -1 : int(found - inLetterOrder.begin());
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
    // letterOf(7) is 'H', one past the range, so "G" gives 6 and "H" gives -1.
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

bool Store(int index, UserMessage* error, const std::function<void()>& whileWaiting)
{
    // An index out of range returns false and leaves *error untouched.
    if (index < 0 || index >= languages)
        return false;
    return Profile::writeEntries(
        SettingsFileToWrite(SettingsFile::Tessel, whileWaiting),
        {{QByteArray(section), QByteArray(key), QByteArray(1, letterOf(index))}}, error,
        whileWaiting);
}

void StoreFirstLanguage()
{
    // An existing file stops this even when it holds no language entry.
    if (!SettingsInUserFolder() || QFileInfo::exists(SettingsFileToRead(SettingsFile::Tessel)))
        return;
    QString locale;
    // The first variable that is not empty decides, even when its language is not among the seven.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = qEnvironmentVariable(variable);
        if (!locale.isEmpty())
            break;
    }
    // The language part of "fr_FR.UTF-8" or "de@euro".
    const QString language = locale.section(QRegularExpression(QStringLiteral("[_.@]")), 0, 0);
    static const std::array<QLatin1StringView, languages> codes{
        QLatin1StringView("fr"), QLatin1StringView("en"), QLatin1StringView("de"),
        QLatin1StringView("es"), QLatin1StringView("it"), QLatin1StringView("pt"),
        QLatin1StringView("ja")};
    const auto found = std::find(codes.begin(), codes.end(), language);
    // The match is exact: "pt_BR" was cut to "pt" and gives 5, while "C" or an empty locale gives
    // 1, English.
    Store(found == codes.end() ? 1 : int(found - codes.begin()));
}

} // namespace Trelk::StoredLanguage
