#include "widgets/PrintModule.h"

#include "common/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>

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

QStringList candidateFolders()
{
    if (!state().testFolder.isEmpty())
        return {state().testFolder};
    QStringList folders{CodeFolder()};
    if (QCoreApplication::instance() && !folders.contains(QCoreApplication::applicationDirPath()))
        folders << QCoreApplication::applicationDirPath();
    folders.removeAll(QString());
    return folders;
}

// The module, or null with the loader's reason in `error` (empty when no folder holds it).
const PrintModule* load(const QStringList& folders, QString* error)
{
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(moduleFile));
        if (!QFileInfo::exists(path))
            continue;
        void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            *error = QString::fromLocal8Bit(dlerror());
            continue;
        }
        using Entry = const PrintModule* (*)();
        auto entry = reinterpret_cast<Entry>(dlsym(handle, entryName));
        if (!entry) {
            *error = QString::fromLocal8Bit(dlerror());
            dlclose(handle);
            continue;
        }
        // Kept loaded: printers it made live as long as the panel.
        return entry();
    }
    return nullptr;
}

} // namespace

Result<const PrintModule*> LoadPrintModule()
{
    State& s = state();
    if (s.module)
        return Result<const PrintModule*>::success(s.module);
    const QStringList folders = candidateFolders();
    QString loaderError;
    s.module = load(folders, &loaderError);
    if (s.module)
        return Result<const PrintModule*>::success(s.module);
    const QString missingFile =
        QDir::toNativeSeparators(QDir(folders.value(0)).filePath(QString::fromLatin1(moduleFile)));
    const MessageArgument detail =
        loaderError.isEmpty() ? MessageArgument(UserMessage{Message::LibraryMissing, {missingFile}})
                              : MessageArgument(loaderError);
    return Result<const PrintModule*>::failure({Message::PrintModuleNotLoaded, {detail}});
}

void SetPrintModuleFolderForTesting(const QString& folder)
{
    state() = State{nullptr, folder};
}

} // namespace Trelk
