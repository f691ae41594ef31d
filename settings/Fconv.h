#pragma once

#include "common/MessageText.h"
#include "settings/HiddenForm.h"

#include <QString>
#include <array>

namespace Trelk {

// The captions of the seven language choices, in the order of their letters A to G.
inline constexpr std::array<const char16_t*, 7> LanguageCaptions{
    u"Français", u"English", u"Deutsh", u"Español", u"Italiano", u"Português", u"Japanese"};

// The hidden rate configuration form: holds the Money.ini routines, the captions for the
// settings panel's two buttons and a language selection that drives CodeLangue.
class Fconv : public HiddenForm<Fconv>
{
public:
    QString LireINI(const QString& Entete, const QString& Variable);
    // Always returns ""; *error (when given) is why the write failed, no message when it
    // succeeded.
    QString EcrireINI(const QString& Entete, const QString& Variable, const QString& Valeur,
                      UserMessage* error = nullptr);

    void OLang_Click(int Index);
    void OptCaption();
    void Form_Load();

    // Selecting an option in code: deselects the others and runs OLang_Click when the
    // selection changes to it. Deselecting just clears the option.
    void SetOLang(int Index, bool selected);
    bool OLang(int Index) const;

    QString Caption;
    QString Frame1Caption;
    std::array<QString, 2> Command1Caption{QStringLiteral("Command1"), QStringLiteral("Command1")};
    std::array<QString, 4> Label1Caption;
    std::array<QString, 4> Text1;
    std::array<QString, 7> OLangCaption;

private:
    int m_selected = -1;
};

} // namespace Trelk
