#pragma once

#include "common/MessageText.h"
#include "common/Result.h"

#include <QStringList>

namespace Trelk {

// Code that few sessions need lives in a module file of its own, loaded on first use and
// kept. The first of `folders` that holds `file` is loaded, and the address of its one C
// entry point `entry` is given, for the caller to call as the function it is. Without it,
// `notLoaded` says why: the file missing from the first folder, or the loader's own words.
Result<void*> LoadModuleEntry(const QStringList& folders, const char* file, const char* entry,
                              Message notLoaded);

// The folders a module is looked for in: `first` when given, the folder of this code, and
// the program's own folder.
QStringList ModuleFolders(const QString& first = {});

} // namespace Trelk
