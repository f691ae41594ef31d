#pragma once

#include "common/MessageText.h"
#include "common/ProgramFolder.h"
#include "common/Result.h"
#include "storage/WriteLock.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace Trelk {

// INI reader and writer with the behaviour of the classic profile functions: one entry
// per call, and every call sees what is on disk now. A read keeps the file's bytes with
// its identity (device, inode, size, times) and opens the file again only when that
// changes.
//
// Settings files are regular files of at most MaxFileSize bytes; anything else reads as
// missing and is never written, and no write makes a file larger. A write goes to the final
// target of a chain of links, under a lock that belongs to that target, and fails where the
// user may not write it; a file without any write permission bit is read-only for root too.
// A file with several names (hard links) is rewritten in place, so that its names stay one
// file. A write waits at most LockWaitSeconds for another writer of the same file, then
// fails; what the file and its name were is checked again once the lock is held. Another
// user's link in a shared folder is not followed, and a lock file that is another name of
// the file itself is refused (see FinalTarget and WriteLock). The files themselves are
// handled by the storage layer (storage/); this holds the INI rules and puts failures into
// words.
class Profile
{
public:
    static constexpr qint64 MaxFileSize = SettingsFileMaxSize;
    static constexpr int LockWaitSeconds = Trelk::LockWaitSeconds;

    // One entry to write; names and value as UTF-8.
    struct Entry
    {
        QByteArray section;
        QByteArray key;
        QByteArray value;
    };

    // The value of `key` in `section`, or "" when anything is missing. Never creates
    // the file and never fails, whatever bytes it holds.
    static QString read(const QString& path, const QString& section, const QString& key);

    // Writes one entry. Returns false (with the reason in *error when given) when the file
    // could not be written; the old file is then left as it was.
    static bool write(const QString& path, const QString& section, const QString& key,
                      const QString& value, UserMessage* error = nullptr);

    // The same on raw bytes; names and values are UTF-8 in the QString forms.
    static QByteArray readBytes(const QString& path, QByteArrayView section, QByteArrayView key);

    // The same for a caller that must tell a missing file from one it cannot read: a
    // missing file, section or key is "", but a file this user may not read, anything that
    // is not a regular file and a file larger than MaxFileSize give the reason instead of a
    // value.
    static Result<QByteArray> readChecked(const QString& path, QByteArrayView section,
                                          QByteArrayView key);
    static bool writeBytes(const QString& path, QByteArrayView section, QByteArrayView key,
                           QByteArrayView value, UserMessage* error = nullptr);

    // Writes all entries in one replacement of the file: the same bytes as that many
    // writes in a row, but either all of them or (on failure, or when one entry is
    // refused) none. While another program holds the lock, `whileWaiting` runs every few
    // milliseconds when given: the window that asked for the write may keep painting there.
    static bool writeEntries(const QString& path, const QList<Entry>& entries,
                             UserMessage* error = nullptr,
                             const std::function<void()>& whileWaiting = {});
};

} // namespace Trelk
