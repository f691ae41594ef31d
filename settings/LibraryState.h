#pragma once

#include <QString>

namespace Trelk {

// Values shared by all panels of the library.
struct LibraryState
{
    int CodeLangue = 0; // 0: no pending choice; 10..16: language index + 10
    QString LibelleSav;
    QString LibelleAnnul;
    QString EtatOLang0;
};

LibraryState& State();

// Tests start from a freshly loaded library: state cleared, Fconv and FAbout dropped.
void ResetLibraryStateForTesting();

} // namespace Trelk
