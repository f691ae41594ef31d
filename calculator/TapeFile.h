#pragma once

#include <QByteArray>
#include <QString>

namespace Trelk {

// Writes `bytes` to `fileName`. An existing file is replaced only once the new content is
// completely written, so a failure leaves it as it was; `reason` then says why.
bool WriteTapeFile(const QString& fileName, const QByteArray& bytes, QString* reason);

} // namespace Trelk
