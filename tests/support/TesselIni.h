#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace PlumoTest {

// Writes (or replaces) the Tessel.ini of `folder` with `value` under [Langue] Value, in
// Windows line ends as the program's own files have them: a language letter, or any text
// for a test of odd values. False when that fails.
inline bool WriteTesselIni(const QString& folder, const QByteArray& value)
{
    const QByteArray content = "[Langue]\r\nValue=" + value + "\r\n";
    QFile file(QDir(folder).filePath(QStringLiteral("Tessel.ini")));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(content) == content.size();
}

} // namespace PlumoTest
