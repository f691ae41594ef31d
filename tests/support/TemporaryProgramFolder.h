#pragma once

#include "common/ProgramFolder.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace PlumoTest {

// A fresh, empty program folder that the code under test uses while this lives.
class TemporaryProgramFolder
{
public:
    TemporaryProgramFolder() { Trelk::SetProgramFolderForTesting(m_dir.path()); }
    ~TemporaryProgramFolder()
    {
        // A test may have taken a permission away to make a write fail.
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Trelk::SetProgramFolderForTesting({});
    }
    TemporaryProgramFolder(const TemporaryProgramFolder&) = delete;
    TemporaryProgramFolder& operator=(const TemporaryProgramFolder&) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    // Writes (or replaces) a file of the folder; false when that fails.
    bool write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(filePath(name));
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               file.write(bytes) == bytes.size();
    }
    // Stores the language letter in Tessel.ini; 0 removes the file.
    bool setLanguage(char letter) const
    {
        if (!letter)
            return !QFile::exists(filePath(QStringLiteral("Tessel.ini"))) ||
                   QFile::remove(filePath(QStringLiteral("Tessel.ini")));
        return write(QStringLiteral("Tessel.ini"),
                     QByteArray("[Langue]\r\nValue=") + letter + "\r\n");
    }
    // Copies the library file in, as an installation has it.
    bool addLibrary(const QString& libraryFile) const
    {
        return QFile::copy(libraryFile, filePath(QStringLiteral("libTrelk.so")));
    }

private:
    QTemporaryDir m_dir;
};

} // namespace PlumoTest
