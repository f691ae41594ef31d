// Placeholder bodies so that the panels link until the settings layer lands.
#include "settings/FAbout.h"
#include "settings/Fconv.h"
#include "settings/LibraryState.h"
#include "settings/LireMoneyINI.h"
#include "settings/ProgramFolder.h"

namespace Trelk {

// Answers with a null QString, for which isEmpty() is true, so a caller can test for it before
// building a path.
QString ProgramFolder() { return {}; }
QString MoneyIniPath() { return {}; }
QString TesselIniPath() { return {}; }
void SetProgramFolderForTesting(const QString&) {}
QString LireMoneyINI(const QString&, const QString&) { return {}; }
LibraryState& State()
{
    // Built at the first call and then kept, so every caller gets a reference to the same object.
    static LibraryState s;
    return s;
}
// Assigns default values into the one object instead of replacing it, so references taken earlier
// from State() stay valid and see the reset.
void ResetLibraryStateForTesting() { State() = {}; }
Fconv& Fconv::Instance()
{
    static Fconv f;
    return f;
}
bool Fconv::IsLoaded() { return false; }
QString Fconv::LireINI(const QString&, const QString&) { return {}; }
QString Fconv::EcrireINI(const QString&, const QString&, const QString&, bool* ok, QString*)
{
    // ok may be null; when given it becomes false, so the caller learns that nothing was written.
    // The last pointer is left untouched.
    if (ok)
        *ok = false;
    return {};
}
void Fconv::OLang_Click(int) {}
void Fconv::OptCaption() {}
void Fconv::Form_Load() {}
void Fconv::SetOLang(int, bool) {}
bool Fconv::OLang(int) const { return false; }
FAbout& FAbout::Instance()
{
    static FAbout f;
    return f;
}
void FAbout::Verif() {}
void FAbout::Vf() {}
void FAbout::Ve() {}
void FAbout::Vg() {}
void FAbout::Vs() {}
void FAbout::Vi() {}
void FAbout::Vpor() {}
void FAbout::Vj() {}
QString FAbout::LireINI2(const QString&, const QString&) { return {}; }
QString FAbout::EcrireINI2(const QString&, const QString&, const QString&, bool* ok, QString*)
{
    if (ok)
        *ok = false;
    return {};
}
void FAbout::Form_Load() {}

} // namespace Trelk
