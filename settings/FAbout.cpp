#include "settings/FAbout.h"

#include "settings/Fconv.h"
#include "settings/LibraryState.h"
#include "settings/Profile.h"
#include "settings/ProgramFolder.h"

namespace Trelk {

void FAbout::Form_Load()
{
    Verif();
}

void FAbout::Verif()
{
    const QString letter = LireINI2(QStringLiteral("Langue"), QStringLiteral("Value"));
    if (letter == QLatin1String("A"))
        Vf();
    else if (letter == QLatin1String("B"))
        Ve();
    else if (letter == QLatin1String("C"))
        Vg();
    else if (letter == QLatin1String("D"))
        Vs();
    else if (letter == QLatin1String("E"))
        Vi();
    else if (letter == QLatin1String("F"))
        Vpor();
    else if (letter == QLatin1String("G"))
        Vj();
}

void FAbout::apply(int option, const QString& fconvCancel, const QString& libelleAnnul)
{
    Fconv& fconv = Fconv::Instance();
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
    return Profile::read(TesselIniPath(), Entete, Variable);
}

QString FAbout::EcrireINI2(const QString& Entete, const QString& Variable, const QString& Valeur,
                           bool* ok, QString* error, char language)
{
    const bool written = Profile::write(TesselIniPath(), Entete, Variable, Valeur, error, language);
    if (ok)
        *ok = written;
    return {};
}

} // namespace Trelk
