#include "common/FittedStretches.h"

#include "common/InterfaceFont.h"
#include "common/ProgramFolder.h"
#include "storage/ReadFile.h"
#include "storage/ReplaceFile.h"
#include "storage/WriteLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QRawFont>
#include <QtGlobal>
#include <cmath>
#include <optional>
#include <utility>

namespace Trelk {

namespace {

constexpr QByteArrayView FirstLine = "plumo fitted stretches 1";
// Kept to a few pages: the newest entries, one per caption, language and font in use.
constexpr int MostEntries = 64;
constexpr qint64 MostBytes = qint64{64} * 1024;

// A caption's width in `font`, in 1/64 pixel as Qt measures it.
qint64 width64(const QFont& font, const QString& text)
{
    return std::llround(QFontMetricsF(font).horizontalAdvance(text) * 64);
}

// What tells the face that `font` draws with from another: its names and its header table
// (revision, checksum, dates), hashed short.
QByteArray faceId(const QFont& font)
{
    const QRawFont raw = QRawFont::fromFont(font);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(raw.familyName().toUtf8());
    hash.addData(QByteArrayView("\0", 1));
    hash.addData(raw.styleName().toUtf8());
    hash.addData(QByteArrayView("\0", 1));
    hash.addData(raw.fontTable("head"));
    return hash.result().first(8).toHex();
}

// The name of a caption, room and font (at no stretch), whatever the stretch found.
QByteArray entryKey(const QFont& font, const QString& text, int room, qint64 width,
                    const QByteArray& face)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QByteArray& part : {text.toUtf8(), QByteArray::number(room), font.key().toUtf8(),
                                   QByteArray(qVersion()), QByteArray::number(width), face}) {
        hash.addData(part);
        hash.addData(QByteArrayView("\0", 1));
    }
    return hash.result().toHex();
}

bool isHex(QByteArrayView text)
{
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

} // namespace

FittedStretches::FittedStretches(QString path) : m_path(std::move(path)) {}

int FittedStretches::stretch(const QFont& font, const QString& text, int room)
{
    m_lastMeasured = 0;
    QFont plain = font;
    plain.setStretch(QFont::AnyStretch);
    // As FittingStretch decides from the width as it is: the caption fits, or even half its
    // width would not. Qt's whole-pixel width is its exact width rounded.
    const qint64 width = width64(plain, text);
    const qint64 advance = (width + 32) / 64;
    if (advance <= room || qint64{100} * room / advance < 50)
        return QFont::AnyStretch;

    const QByteArray key = entryKey(plain, text, room, width, faceId(plain));
    load();
    const auto found = m_entries.constFind(key);
    if (found != m_entries.cend() && found->stretch >= 50 &&
        found->stretch <= qint64{100} * room / advance) {
        QFont stretched = plain;
        stretched.setStretch(found->stretch);
        const qint64 stretchedWidth = width64(stretched, text);
        m_lastMeasured = 1;
        if ((stretchedWidth + 32) / 64 <= room && stretchedWidth == found->width &&
            faceId(stretched) == found->face)
            return found->stretch;
    }

    int measured = 0;
    const int fitted = FittingStretch(font, text, room, &measured);
    m_lastMeasured += measured;
    if (fitted != QFont::AnyStretch) {
        QFont stretched = plain;
        stretched.setStretch(fitted);
        store(key, {fitted, width64(stretched, text), faceId(stretched)});
    }
    return fitted;
}

void FittedStretches::load()
{
    if (m_loaded || m_path.isEmpty())
        return;
    m_loaded = true;
    m_entries.clear();
    m_order.clear();
    m_identity.reset();
    const FileContent file = ReadFile(QFile::encodeName(m_path), MostBytes);
    if (file.status != FileContent::Read)
        return;
    m_identity = file.identity;
    const QList<QByteArray> lines = file.content.split('\n');
    if (lines.first() != FirstLine)
        return;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // KEY STRETCH WIDTH FACE; anything else is passed over.
        const QList<QByteArray> fields = lines[i].split(' ');
        if (fields.size() != 4 || fields[0].size() != 64 || !isHex(fields[0]) ||
            fields[3].size() != 16 || !isHex(fields[3]))
            continue;
        bool stretchRead = false;
        bool widthRead = false;
        const int stretch = fields[1].toInt(&stretchRead);
        const qint64 width = fields[2].toLongLong(&widthRead);
        if (!stretchRead || !widthRead || stretch < 50 || stretch >= 100 || width <= 0)
            continue;
        if (!m_entries.contains(fields[0]))
            m_order.append(fields[0]);
        m_entries.insert(fields[0], {stretch, width, fields[3]});
    }
}

void FittedStretches::store(const QByteArray& key, const Entry& entry)
{
    if (m_path.isEmpty() || !MakeFolders(QFileInfo(m_path).absolutePath()))
        return;
    // Another start may have added entries since this one read the file: under the
    // writers' lock, the file is read again and its entries kept. A lock that another start
    // holds is not waited for: the next start measures and stores again.
    const WriteLock lock(LockPath(m_path), nullptr, LockWait{QDeadlineTimer(0), {}});
    if (lock.status() != WriteLock::Status::Held)
        return;
    m_loaded = false;
    load();
    // Oldest first; the newest entries are kept.
    m_order.removeAll(key);
    m_order.append(key);
    m_entries.insert(key, entry);
    while (m_order.size() > MostEntries)
        m_entries.remove(m_order.takeFirst());
    QByteArray content = FirstLine.toByteArray() + '\n';
    for (const QByteArray& each : std::as_const(m_order)) {
        const Entry& stored = m_entries[each];
        content += each + ' ' + QByteArray::number(stored.stretch) + ' ' +
                   QByteArray::number(stored.width) + ' ' + stored.face + '\n';
    }
    RemoveLeftovers(m_path);
    ReplaceFile(m_path, m_identity ? &*m_identity : nullptr, content);
}

FittedStretches& UserFittedStretches()
{
    // One in each binary that builds this code in, for the cache folder of the moment.
    static FittedStretches user({});
    const QString path = QDir(UserCacheFolder()).filePath(QStringLiteral("fitted-stretches"));
    if (user.path() != path)
        user = FittedStretches(path);
    return user;
}

} // namespace Trelk
