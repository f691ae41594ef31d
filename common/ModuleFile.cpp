/*
 * Finds a shared module on disk, loads it and returns the address of one symbol in it.
 * ModuleFolders builds the ordered list that LoadModuleEntry walks until a folder yields the
 * symbol. A folder that fails is passed over, and its loader text is kept for the failure message.
 */
#include "common/ModuleFile.h"

#include "common/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>

namespace Trelk {

Result<void*> LoadModuleEntry(const QStringList& folders, const char* file, const char* entry,
                              Message notLoaded)
{
    const QString fileName = QString::fromLatin1(file);
    QString loaderError;
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(fileName);
        if (!QFileInfo::exists(path))
            continue;
        void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            loaderError = QString::fromLocal8Bit(dlerror());
            continue;
        }
        void* address = dlsym(handle, entry);
        if (!address) {
            // Read before dlclose, which may replace the pending error text.
            loaderError = QString::fromLocal8Bit(dlerror());
            dlclose(handle);
            continue;
        }
        // Kept loaded: what the module made may live as long as the program.
        return Result<void*>::success(address);
    }
    const QString missing = QDir::toNativeSeparators(QDir(folders.value(0)).filePath(fileName));
    // A loader error from any folder wins over the missing-file text, even when later folders lack
    // the file.
    const MessageArgument detail =
        loaderError.isEmpty() ? MessageArgument(UserMessage{Message::LibraryMissing, {missing}})
                              : MessageArgument(loaderError);
    return Result<void*>::failure({notLoaded, {detail}});
}

QStringList ModuleFolders(const QString& first)
{
    QStringList folders{first, CodeFolder()};
    if (QCoreApplication::instance())
        folders << QCoreApplication::applicationDirPath();
    // An empty name would make QDir search the current directory.
    folders.removeAll(QString());
    folders.removeDuplicates();
    return folders;
}

} // namespace Trelk
