/*
 * Saves the tape through SaveFile and turns the step at which that failed into a message naming
 * the file and the reason.
 */
#include "calculator/TapeFile.h"

#include "storage/SaveFile.h"

#include <QDir>
#include <cerrno>

namespace Trelk {

bool WriteTapeFile(const QString& fileName, const QByteArray& bytes, UserMessage* error)
{
    // On success *error is left untouched, so the caller should go by the return value.
    const FileError failure = SaveFile(fileName, bytes);
    if (!failure.failed())
        return true;
    const QString shown = QDir::toNativeSeparators(fileName);
    if (failure.step == FileError::Step::Rewrite) {
        *error = {failure.oldContentKept ? Message::TapeNotSavedOldKept
                                         : Message::TapeNotSavedOldLost,
                  {shown, MessageArgument::systemError(failure.code)}};
        return false;
    }
    // The reason here is a message of its own, nested in the outer one, in place of a system error
    // text.
    if (failure.step == FileError::Step::LinkRefused) {
        *error = {Message::TapeNotSaved, {shown, UserMessage{Message::TapeLinkRefused, {}}}};
        return false;
    }
    // A FIFO or a device is no place for a tape: saving there is not supported.
    const int code = failure.step == FileError::Step::NotRegular ? ENOTSUP : failure.code;
    *error = {Message::TapeNotSaved, {shown, MessageArgument::systemError(code)}};
    return false;
}

} // namespace Trelk
