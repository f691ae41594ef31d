/*
 * Applies the stored language to the library's shared texts. Loading the form runs Verif(), which
 * picks one of seven procedures by language index, and each passes its option and two cancel texts
 * to apply(). From there the choice goes through Fconv's selection to CodeLangue, while the texts
 * land on Fconv and in the shared state. The two INI routines stand apart and work on the Tessel
 * settings file.
 */
#include "settings/FAbout.h"

#include "settings/Fconv.h"
#include "settings/LibraryState.h"
#include "settings/SettingsEntry.h"
#include "settings/StoredLanguage.h"

#include <array>

namespace Trelk {

void FAbout::Form_Load()
{
    Verif();
}

void FAbout::Verif()
{
    // One procedure a language, in the order of the letters "A" to "G".
    static constexpr std::array<void (FAbout::*)(), 7> procedures{
        &FAbout::Vf, &FAbout::Ve,   &FAbout::Vg, &FAbout::Vs,
        &FAbout::Vi, &FAbout::Vpor, &FAbout::Vj};
    const int index = StoredLanguage::Index();
    // A negative index leaves the texts and the selection as they are. The table has seven
    // entries, so the index must not exceed 6; index 5, for example, runs Vpor().
    if (index >= 0)
        (this->*procedures[std::size_t(index)])();
}

void FAbout::apply(int option, const QString& fconvCancel, const QString& libelleAnnul)
{
    Fconv& fconv = Fconv::Instance();
    // CodeLangue becomes option + 10 only when the selection changes, so applying the same
    // language twice does not set it again.
    fconv.SetOLang(option, true);
    fconv.Command1Caption[0] = QStringLiteral("OK");
    fconv.Command1Caption[1] = fconvCancel;
    LibraryState& state = State();
    state.LibelleSav = QStringLiteral("OK");
    state.LibelleAnnul = libelleAnnul;
    state.EtatOLang0 = QStringLiteral("True");
}

void FAbout::Vf()
{
    apply(0, QStringLiteral("Annulé"), QStringLiteral("Annulé"));
}

void FAbout::Ve()
{
    apply(1, QStringLiteral("Cancel"), QStringLiteral("cancel"));
}

void FAbout::Vg()
{
    apply(2, QStringLiteral("cancel"), QStringLiteral("cancel"));
}

void FAbout::Vs()
{
    // The trailing blank of the button caption is part of it.
    apply(3, QStringLiteral("cancelación "), QStringLiteral("cancelar"));
}

void FAbout::Vi()
{
    apply(4, QStringLiteral("Cancel"), QStringLiteral("cancel"));
}

void FAbout::Vpor()
{
    apply(5, QStringLiteral("Cancel"), QStringLiteral("cancel"));
}

void FAbout::Vj()
{
    apply(6, QStringLiteral("Cancel"), QStringLiteral("cancel"));
}

QString FAbout::LireINI2(const QString& Entete, const QString& Variable)
{
    return ReadSettingsEntry(SettingsFile::Tessel, Entete, Variable);
}

QString FAbout::EcrireINI2(const QString& Entete, const QString& Variable, const QString& Valeur,
                           UserMessage* error)
{
    return WriteSettingsEntry(SettingsFile::Tessel, Entete, Variable, Valeur, error);
}

} // namespace Trelk
