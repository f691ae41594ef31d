/*
 * Holds the language selection and the texts of the rate form, and reads and writes entries of the
 * Money settings file. Selecting another option runs OLang_Click(), which records the choice in
 * the state shared by the library's panels. The texts are filled when the form loads.
 */
#include "settings/Fconv.h"

#include "settings/LibraryState.h"
#include "settings/SettingsEntry.h"

namespace Trelk {

QString Fconv::LireINI(const QString& Entete, const QString& Variable)
{
    return ReadSettingsEntry(SettingsFile::Money, Entete, Variable);
}

QString Fconv::EcrireINI(const QString& Entete, const QString& Variable, const QString& Valeur,
                         UserMessage* error)
{
    return WriteSettingsEntry(SettingsFile::Money, Entete, Variable, Valeur, error);
}

void Fconv::OLang_Click(int Index)
{
    // The offset keeps the first language apart from 0, which means no pending choice: index 0
    // gives 10, index 6 gives 16.
    if (Index >= 0 && Index < int(OLangCaption.size()))
        State().CodeLangue = Index + 10;
}

void Fconv::OptCaption()
{
    for (std::size_t i = 0; i < OLangCaption.size(); ++i)
        OLangCaption[i] = QString::fromUtf16(LanguageCaptions[i]);
}

void Fconv::Form_Load()
{
    Caption = QStringLiteral("Brumand Configuration");
    Frame1Caption = QStringLiteral("Money");
    Label1Caption = {QStringLiteral("US Dollars"), QStringLiteral("English Livre"),
                     QStringLiteral("Japanese Yen"), QStringLiteral("Dollars canadien")};
    // Text1[i] belongs to Label1Caption[i]. The values are read only here, so a later EcrireINI()
    // does not refresh them.
    Text1[0] = LireINI(QStringLiteral("Money"), QStringLiteral("DollarsUS"));
    Text1[1] = LireINI(QStringLiteral("Money"), QStringLiteral("LivreEn"));
    Text1[2] = LireINI(QStringLiteral("Money"), QStringLiteral("Yen"));
    Text1[3] = LireINI(QStringLiteral("Money"), QStringLiteral("DollarsCa"));
    OptCaption();
}

void Fconv::SetOLang(int Index, bool selected)
{
    if (Index < 0 || Index >= int(OLangCaption.size()))
        return;
    if (!selected) {
        // Clearing the option leaves CodeLangue at its last value.
        if (m_selected == Index)
            m_selected = -1;
        return;
    }
    if (m_selected == Index)
        return;
    m_selected = Index;
    OLang_Click(Index);
}

bool Fconv::OLang(int Index) const
{
    // With nothing selected m_selected is -1, so without the first test OLang(-1) would be true.
    return Index >= 0 && Index == m_selected;
}

} // namespace Trelk
