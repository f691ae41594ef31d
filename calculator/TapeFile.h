#pragma once

#include "common/MessageText.h"

#include <QByteArray>
#include <QString>

namespace Trelk {

// Writes `bytes` to `fileName`. An existing file is replaced only once the new content is
// completely written, so a failure leaves it as it was; *error then says that the tape was
// not saved, and why. The one exception is a writable file in a folder where no file can
// be created: that file is rewritten in place, only once the new content is known to fit,
// and *error then also says whether the file still holds its old content.
bool WriteTapeFile(const QString& fileName, const QByteArray& bytes, UserMessage* error);

} // namespace Trelk
