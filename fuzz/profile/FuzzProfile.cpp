// Input: a flag byte (bit 0 asks for a real file write, which is slow), the lengths of the
// section name, the key name and the value (two bytes each), those three, then the file
// content. Checks the writer's contract: after a write that succeeds, reading the key gives
// the value and every other line is byte for byte what it was; after a refused write, the
// file is unchanged.
#include "settings/Profile.h"
#include "settings/ProfileText.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

using Trelk::Profile;
using Trelk::ProfileText;

namespace {

constexpr size_t MaxLength = 400;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

qsizetype characters(const QByteArray& text)
{
    qsizetype count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
    return count;
}

bool isBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r') || c == 0x1a;
}

// What a read gives for a value written as `value`: blanks around it and one pair of
// matching quotes removed, cut to MaxValueLength characters.
QByteArray readBack(QByteArray value)
{
    while (!value.isEmpty() && isBlank(value.front()))
        value.remove(0, 1);
    while (!value.isEmpty() && isBlank(value.back()))
        value.chop(1);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    qsizetype seen = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if ((static_cast<unsigned char>(value[i]) & 0xc0) != 0x80) {
            if (seen == ProfileText::MaxValueLength)
                return value.first(i);
            ++seen;
        }
    }
    return value;
}

struct Line
{
    QByteArray text;
    QByteArray end;
};

QList<Line> lines(QByteArray content)
{
    if (content.startsWith("\xef\xbb\xbf"))
        content.remove(0, 3);
    // A final 0x1A marks the end of the file; it belongs to no line.
    if (content.endsWith('\x1a'))
        content.chop(1);
    QList<Line> result;
    qsizetype pos = 0;
    while (pos < content.size()) {
        qsizetype end = pos;
        while (end < content.size() && content[end] != '\n' && content[end] != '\r')
            ++end;
        qsizetype next = end;
        if (next < content.size())
            next +=
                (content[next] == '\r' && next + 1 < content.size() && content[next + 1] == '\n')
                    ? 2
                    : 1;
        result.append({content.mid(pos, end - pos), content.mid(end, next - end)});
        pos = next;
    }
    return result;
}

// `after` is `before` with at most one line replaced and at most a section header and a
// key line inserted; the line before an insertion may only gain the line end it lacked.
void checkOtherLinesKept(const QByteArray& before, const QByteArray& after)
{
    check(before.startsWith("\xef\xbb\xbf") == after.startsWith("\xef\xbb\xbf"));
    check(!before.endsWith('\x1a') || after.endsWith('\x1a'));
    const QList<Line> old = lines(before);
    const QList<Line> now = lines(after);
    qsizetype prefix = 0;
    while (prefix < old.size() && prefix < now.size() && old[prefix].text == now[prefix].text)
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < old.size() - prefix && suffix < now.size() - prefix &&
           old[old.size() - 1 - suffix].text == now[now.size() - 1 - suffix].text)
        ++suffix;
    const qsizetype removed = old.size() - prefix - suffix;
    const qsizetype added = now.size() - prefix - suffix;
    check(removed <= 1 && added <= 2 && added >= removed);
    for (qsizetype i = 0; i < prefix; ++i) {
        if (old[i].end != now[i].end)
            check(i == prefix - 1 && removed == 0 && old[i].end.isEmpty());
    }
    for (qsizetype i = 1; i <= suffix; ++i)
        check(old[old.size() - i].end == now[now.size() - i].end);
}

const QString& scratchFile()
{
    static QString folder;
    static const QString path = [] {
        QByteArray name = QDir::tempPath().toLocal8Bit() + "/fuzz_profile.XXXXXX";
        check(::mkdtemp(name.data()) != nullptr);
        folder = QString::fromLocal8Bit(name);
        std::atexit([] { QDir(folder).removeRecursively(); });
        return folder + QStringLiteral("/Money.ini");
    }();
    return path;
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

size_t length(const uint8_t* data)
{
    return (size_t(data[0]) << 8 | data[1]) % MaxLength;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 7)
        return 0;
    const auto* bytes = reinterpret_cast<const char*>(data);
    const bool onDisk = data[0] & 1;
    const size_t sectionLength = length(data + 1);
    const size_t keyLength = length(data + 3);
    const size_t valueLength = length(data + 5);
    size_t pos = 7;
    if (size < pos + sectionLength + keyLength + valueLength)
        return 0;
    const QByteArray section(bytes + pos, qsizetype(sectionLength));
    pos += sectionLength;
    const QByteArray key(bytes + pos, qsizetype(keyLength));
    pos += keyLength;
    const QByteArray value(bytes + pos, qsizetype(valueLength));
    pos += valueLength;
    const QByteArray content(bytes + pos, qsizetype(size - pos));

    const QByteArray found = ProfileText::value(content, section, key);
    check(characters(found) <= ProfileText::MaxValueLength);
    check(!found.contains('\n') && !found.contains('\r'));

    const bool refused = ProfileText::refusal(section, key, value) != ProfileText::Refusal::None;
    std::optional<QByteArray> written;
    if (!refused) {
        written = ProfileText::withEntry(content, section, key, value);
        const QByteArray& result = written ? *written : content;
        check(ProfileText::value(result, section, key) == readBack(value));
        if (written)
            checkOtherLinesKept(content, *written);
    }

    if (!onDisk)
        return 0;
    const QString& path = scratchFile();
    QFile file(path);
    check(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    file.close();
    Trelk::UserMessage error;
    const bool ok = Profile::writeBytes(path, section, key, value, &error);
    // Neither the file before nor the one after may be larger than a read accepts.
    const QByteArray& after = written ? *written : content;
    check(ok == (!refused && content.size() <= Profile::MaxFileSize &&
                 after.size() <= Profile::MaxFileSize) &&
          ok == error.isNull());
    if (ok) {
        check(Profile::readBytes(path, section, key) == readBack(value));
        check(contentOf(path) == after);
    } else {
        check(contentOf(path) == content);
    }
    return 0;
}
