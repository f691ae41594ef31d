#pragma once

#include "tests/support/Files.h"

#include <QByteArray>
#include <QDir>
#include <QString>

namespace PlumoTest {

// Writes (or replaces) the Tessel.ini of `folder` with `value` under [Langue] Value, in
// Windows line ends as the program's own files have them: a language letter, or any text
// for a test of odd values. False when that fails.
inline bool WriteTesselIni(const QString& folder, const QByteArray& value)
{
    return store(QDir(folder).filePath(QStringLiteral("Tessel.ini")),
                 "[Langue]\r\nValue=" + value + "\r\n");
}

} // namespace PlumoTest
