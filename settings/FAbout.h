// FAbout: the library's hidden form of Tessel.ini routines; Plumo::Fabout is the About box.
#pragma once

#include "common/MessageText.h"
#include "settings/HiddenForm.h"

#include <QString>

namespace Trelk {

// The hidden form that holds the library's language dispatcher and the Tessel.ini
// routines.
class FAbout : public HiddenForm<FAbout>
{
public:
    void Verif();
    void Vf();
    void Ve();
    void Vg();
    void Vs();
    void Vi();
    void Vpor();
    void Vj();

    QString LireINI2(const QString& Entete, const QString& Variable);
    // Always returns ""; *error as for Fconv::EcrireINI.
    QString EcrireINI2(const QString& Entete, const QString& Variable, const QString& Valeur,
                       UserMessage* error = nullptr);

    void Form_Load();

private:
    // Puts one language's captions and texts in place and selects its option on Fconv.
    void apply(int option, const QString& fconvCancel, const QString& libelleAnnul);
};

} // namespace Trelk
