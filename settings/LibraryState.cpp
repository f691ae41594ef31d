/*
 * Holds the one shared LibraryState, built on first use.
 */
#include "settings/LibraryState.h"

#include "settings/FAbout.h"
#include "settings/Fconv.h"

namespace Trelk {

LibraryState& State()
{
    static LibraryState state;
    return state;
}

void ResetLibraryStateForTesting()
{
    FAbout::DropInstanceForTesting();
    Fconv::DropInstanceForTesting();
    // Assigned in place, so references from State() stay valid.
    State() = {};
}

} // namespace Trelk
