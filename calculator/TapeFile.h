#pragma once

#include <QByteArray>
#include <QString>

namespace Trelk {

// Writes `bytes` to `fileName`. An existing file is replaced only once the new content is
// completely written, so a failure leaves it as it was; `reason` then says why. The one
// exception is a writable file in a folder where no file can be created: that file is
// rewritten in place. The reason is in the language of `language`, "A" to "G".
bool WriteTapeFile(const QString& fileName, const QByteArray& bytes, QString* reason,
                   char language = 'B');

} // namespace Trelk
