#include "common/ProgramFolder.h"

#include "storage/ReadFile.h"
#include "storage/ReplaceFile.h"
#include "storage/WriteLock.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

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

QString programFile(SettingsFile file)
{
    return QDir(ProgramFolder()).filePath(fileName(file));
}

QString userFile(SettingsFile file)
{
    return QDir(UserSettingsFolder()).filePath(fileName(file));
}

bool exists(const QString& path)
{
    struct stat st
    {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// The XDG base directory that `variable` names, else `fallback` under the home folder. A
// relative one is to be ignored, as an unset one.
QString baseFolder(const char* variable, QLatin1StringView fallback)
{
    QString base = qEnvironmentVariable(variable);
    if (!QDir::isAbsolutePath(base)) {
        QString home = qEnvironmentVariable("HOME");
        if (home.isEmpty()) {
            const passwd* user = ::getpwuid(::geteuid());
            home = user ? QFile::decodeName(user->pw_dir) : QString();
        }
        base = home + u'/' + fallback;
    }
    return QDir::cleanPath(base + QStringLiteral("/plumo"));
}

// The user's first copy of a settings file: the program folder's, when that is a regular
// file small enough to be a settings file. A write like every other: under the writers' lock
// of the user's file, waiting for it as the caller says, and only when that file is still
// missing once the lock is held (another program may have written it meanwhile). Replaced
// into place whole, so that a reader never sees half of it; on any failure nothing is left
// behind and the write that follows starts from an empty file.
void seedFrom(const QString& from, const QString& to, const std::function<void()>& whileWaiting)
{
    const FileContent program = ReadFile(QFile::encodeName(from), SettingsFileMaxSize);
    if (!program.read())
        return;
    const WriteLock lock(LockPath(to), nullptr,
                         {QDeadlineTimer(qint64(LockWaitSeconds) * 1000), whileWaiting});
    if (!lock.held() || exists(to))
        return;
    RemoveLeftovers(to);
    ReplaceFile(to, nullptr, program.content);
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

bool SettingsInUserFolder()
{
    // Asked at every access: the answer follows the folder's permissions as they are now.
    return ::faccessat(AT_FDCWD, QFile::encodeName(ProgramFolder()).constData(), W_OK,
                       AT_EACCESS) != 0;
}

QString UserSettingsFolder()
{
    return baseFolder("XDG_CONFIG_HOME", QLatin1StringView(".config"));
}

bool MakeFolders(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    for (qsizetype slash = name.indexOf('/', 1);; slash = name.indexOf('/', slash + 1)) {
        const QByteArray folder = slash < 0 ? name : name.first(slash);
        if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash < 0)
            break;
    }
    struct stat st
    {};
    return ::stat(name.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

QString SettingsFileToRead(SettingsFile file)
{
    if (!SettingsInUserFolder())
        return programFile(file);
    const QString own = userFile(file);
    return exists(own) ? own : programFile(file);
}

QString SettingsFileToWrite(SettingsFile file, const std::function<void()>& whileWaiting)
{
    if (!SettingsInUserFolder())
        return programFile(file);
    QString own = userFile(file);
    if (!exists(own)) {
        MakeFolders(UserSettingsFolder());
        seedFrom(programFile(file), own, whileWaiting);
    }
    return own;
}

} // namespace Trelk
