#pragma once

#include "common/ProgramFolder.h"
#include "tests/support/Files.h"
#include "tests/support/TesselIni.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace PlumoTest {

// A fresh, empty program folder that the code under test uses while this lives, and a
// fresh XDG_CONFIG_HOME for the user's own settings folder, so that no test reaches the
// real one.
class TemporaryProgramFolder
{
public:
    TemporaryProgramFolder() : m_configHome(qgetenv("XDG_CONFIG_HOME"))
    {
        Trelk::SetProgramFolderForTesting(m_dir.path());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    }
    ~TemporaryProgramFolder()
    {
        // A test may have taken a permission away to make a write fail.
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(m_config.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Trelk::SetProgramFolderForTesting({});
        if (m_configHome.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_configHome);
    }
    TemporaryProgramFolder(const TemporaryProgramFolder&) = delete;
    TemporaryProgramFolder& operator=(const TemporaryProgramFolder&) = delete;

    bool isValid() const { return m_dir.isValid() && m_config.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    // XDG_CONFIG_HOME, and a settings file in the user's own settings folder below it.
    QString configHome() const { return m_config.path(); }
    QString userFilePath(const QString& name) const
    {
        return m_config.filePath(QStringLiteral("plumo/") + name);
    }
    // Takes the write permission away from the program folder, as a system install has it.
    bool makeReadOnly() const
    {
        return QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    }

    // Writes (or replaces) a file of the folder; false when that fails.
    bool write(const QString& name, const QByteArray& bytes) const
    {
        return store(filePath(name), bytes);
    }
    // Stores the language letter in Tessel.ini; 0 removes the file.
    bool setLanguage(char letter) const
    {
        if (!letter)
            return !QFile::exists(filePath(QStringLiteral("Tessel.ini"))) ||
                   QFile::remove(filePath(QStringLiteral("Tessel.ini")));
        return WriteTesselIni(path(), QByteArray(1, letter));
    }
    // Copies the library file in, as an installation has it.
    bool addLibrary(const QString& libraryFile) const
    {
        return QFile::copy(libraryFile, filePath(QStringLiteral("libTrelk.so")));
    }

private:
    QTemporaryDir m_dir;
    QTemporaryDir m_config;
    QByteArray m_configHome;
};

} // namespace PlumoTest
