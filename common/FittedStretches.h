#pragma once

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>
#include <sys/stat.h>

namespace Trelk {

// FittingStretch, remembered from one start to the next. Finding the largest stretch that
// fits means measuring the stretches around it, and every stretch is a font engine of its
// own (fontconfig's rules and the glyphs): far more than the rest of a page costs. The
// stretch found is kept in a small file with what it was found for: the caption, the room,
// the font asked for, the Qt version, the face the font gave and the caption's width in
// it. A later start that finds the same opens only the stretch it draws, and takes it only
// when the caption still fits in it and that face and width are still the ones found then;
// a new font, hinting or Qt is measured again. What it cannot see is a change that leaves
// the face it draws alone but gives a neighbouring stretch another face; the caption then
// keeps the stretch that fitted, at most a few per cent narrower than it could be, until
// the entry is found again.
//
// The file is a cache: a file that cannot be read or written only costs the measuring.
class FittedStretches
{
public:
    // Remembers in the file `path`; an empty path remembers nothing.
    explicit FittedStretches(QString path);

    // FittingStretch(font, text, room), taken from the file when it holds it for this font.
    int stretch(const QFont& font, const QString& text, int room);

    const QString& path() const { return m_path; }

    // How many stretches the last stretch() measured: 1 when the file held it (the stretch
    // taken), 0 when the caption fits as it is.
    int lastMeasured() const { return m_lastMeasured; }

private:
    struct Entry
    {
        int stretch = 0;
        qint64 width = 0; // in 1/64 pixel
        QByteArray face;  // FaceId of the face at that stretch
    };

    void load();
    void store(const QByteArray& key, const Entry& entry);

    QString m_path;
    bool m_loaded = false;
    QHash<QByteArray, Entry> m_entries;
    QList<QByteArray> m_order;             // the file's keys, oldest first
    std::optional<struct stat> m_identity; // of the file read, whose mode a new one keeps
    int m_lastMeasured = 0;
};

// The user's, in UserCacheFolder().
FittedStretches& UserFittedStretches();

} // namespace Trelk
