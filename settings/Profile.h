#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace Trelk {

// INI reader and writer with the behaviour of the classic profile functions: one entry
// per call, the file opened and closed each time, nothing cached.
class Profile
{
public:
    // The value of `key` in `section`, or "" when anything is missing. Never creates
    // the file and never fails, whatever bytes it holds.
    static QString read(const QString& path, const QString& section, const QString& key);

    // Writes one entry. Returns false (with a reason in *error when given) when the
    // file could not be written; the old file is then left as it was.
    static bool write(const QString& path, const QString& section, const QString& key,
                      const QString& value, QString* error = nullptr);

    // The same on raw bytes; names and values are UTF-8 in the QString forms.
    static QByteArray readBytes(const QString& path, QByteArrayView section, QByteArrayView key);
    static bool writeBytes(const QString& path, QByteArrayView section, QByteArrayView key,
                           QByteArrayView value, QString* error = nullptr);

    // The file beside `path` that writers lock while they replace it.
    static QString lockPath(const QString& path);
};

} // namespace Trelk
