#include "common/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>
#include <link.h>

namespace Trelk {

namespace {

QString& testingFolder()
{
    static QString folder;
    return folder;
}

QString findCodeFolder()
{
    Dl_info info{};
    link_map* binary = nullptr;
    if (dladdr1(reinterpret_cast<void*>(&findCodeFolder), &info, reinterpret_cast<void**>(&binary),
                RTLD_DL_LINKMAP) == 0 ||
        !info.dli_fname)
        return QDir::currentPath();
    // The loader names a shared library by the path it was loaded from, but the program
    // only by the name it was started as, which may be relative or a link on PATH; the
    // program's own link in /proc is its real, absolute file.
    const bool program = !binary || !binary->l_name || binary->l_name[0] == '\0';
    const QString file = program ? QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()
                                 : QFile::decodeName(info.dli_fname);
    return QFileInfo(file).absolutePath();
}

QString fileName(SettingsFile file)
{
    return file == SettingsFile::Tessel ? QStringLiteral("Tessel.ini")
                                        : QStringLiteral("Money.ini");
}

} // namespace

QString CodeFolder()
{
    static const QString folder = findCodeFolder();
    return folder;
}

QString ProgramFolder()
{
    if (!testingFolder().isEmpty())
        return testingFolder();
    return CodeFolder();
}

void SetProgramFolderForTesting(const QString& folder)
{
    testingFolder() = folder;
}

QString SettingsFileToRead(SettingsFile file)
{
    return QDir(ProgramFolder()).filePath(fileName(file));
}

QString SettingsFileToWrite(SettingsFile file)
{
    return QDir(ProgramFolder()).filePath(fileName(file));
}

} // namespace Trelk
