/*
 * Asks the print module's entry point for its table once and keeps the pointer in one shared
 * State, which the testing setter replaces whole.
 */
#include "widgets/PrintModule.h"

#include "common/ModuleFile.h"

namespace Trelk {

namespace {

const char moduleFile[] = "libTrelkPrint.so";
const char entryName[] = "trelk_tape_print_module";

struct State
{
    const PrintModule* module = nullptr;
    QString testFolder;
};

State& state()
{
    static State s;
    return s;
}

} // namespace

Result<const PrintModule*> LoadPrintModule()
{
    State& s = state();
    if (!s.module) {
        const QStringList folders =
            s.testFolder.isEmpty() ? ModuleFolders() : QStringList{s.testFolder};
        const Result<void*> entry =
            LoadModuleEntry(folders, moduleFile, entryName, Message::PrintModuleNotLoaded);
        // Returning before the assignment leaves s.module null, so the next call searches again.
        if (!entry.ok())
            return Result<const PrintModule*>::failure(entry.error);
        using Entry = const PrintModule* (*)();
        s.module = reinterpret_cast<Entry>(entry.value)();
    }
    return Result<const PrintModule*>::success(s.module);
}

void SetPrintModuleFolderForTesting(const QString& folder)
{
    // Dropping the pointer too matters: a kept table would be returned without looking in the new
    // folder.
    state() = State{nullptr, folder};
}

} // namespace Trelk
