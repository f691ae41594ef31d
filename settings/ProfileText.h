#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace Trelk {

// The INI layout of the settings files as bytes in memory: finding one entry and
// producing the content with one entry set. No file access here.
class ProfileText
{
public:
    // Longest value a read returns, in characters.
    static constexpr int MaxValueLength = 254;

    // The value of `key` in the first section named `section`, trimmed, unquoted and cut
    // to MaxValueLength characters; empty when anything is missing. A UTF-8 byte-order mark
    // at the start is skipped, and a line without "=" is no entry.
    static QByteArray value(QByteArrayView content, QByteArrayView section, QByteArrayView key);

    // `content` with the entry set to `newValue`, or nothing when the stored value
    // already equals it. A null `content` stands for a missing file. A byte-order mark is
    // kept, and a line holding only the key's name (no "=") becomes the entry in place.
    static std::optional<QByteArray> withEntry(const QByteArray& content, QByteArrayView section,
                                               QByteArrayView key, QByteArrayView newValue);

    // Why section, key and value cannot be written, or empty when they can.
    enum class Refusal
    {
        None,
        LineBreak,
        EmptySection,
        EmptyKey,
        KeyWithEquals,
        KeyWithBracket
    };
    static Refusal refusal(QByteArrayView section, QByteArrayView key, QByteArrayView newValue);

    static QByteArrayView trimmed(QByteArrayView text);
};

} // namespace Trelk
