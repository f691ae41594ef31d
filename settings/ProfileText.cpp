/*
 * Reads one INI entry out of a byte buffer, or builds the bytes that set it. Both jobs take off a
 * leading byte-order mark and one trailing 0x1a, then let find walk the lines up to the entry.
 * From there value trims and unquotes the text, while withEntry splices around the offsets it was
 * given and puts both marks back. No state is kept between calls. withEntry does not test its
 * names or value, so refusal has to be asked first.
 */
#include "settings/ProfileText.h"

namespace Trelk {

namespace {

constexpr char EndOfFile = 0x1a;

bool isBlank(char c)
{
    return c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == EndOfFile ||
           c == ' ';
}

// Only A to Z fold, whatever the locale. The bytes of a non-ASCII letter must match exactly, so É
// and é are different names.
char foldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool sameName(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (foldAscii(a[i]) != foldAscii(b[i]))
            return false;
    }
    return true;
}

// One line of the file: its text runs from `start` to `end`, its line end (CR LF, LF,
// CR or nothing at the end of the file) from `end` to `next`.
struct Line
{
    qsizetype start = 0;
    qsizetype end = 0;
    qsizetype next = 0;
};

// For a start inside the content, next ends up past start even on an empty line, which lets the
// loop in find finish. With "a=1\r\nb" and start 0, end is 3 and next is 5; for the last line, b,
// both are 6, and that equality marks a missing line end.
Line lineAt(QByteArrayView content, qsizetype start)
{
    Line line{start, start, start};
    while (line.end < content.size() && content[line.end] != '\n' && content[line.end] != '\r')
        ++line.end;
    line.next = line.end;
    if (line.next < content.size()) {
        if (content[line.next] == '\r' && line.next + 1 < content.size() &&
            content[line.next + 1] == '\n')
            line.next += 2;
        else
            line.next += 1;
    }
    return line;
}

// The section name when the line is a header.
std::optional<QByteArrayView> headerName(QByteArrayView text)
{
    const QByteArrayView t = ProfileText::trimmed(text);
    if (t.isEmpty() || t.front() != '[')
        return std::nullopt;
    // The last bracket closes the name: "[a]b] x" gives "a]b", and what follows is ignored.
    const qsizetype close = t.lastIndexOf(']');
    if (close <= 0)
        return std::nullopt;
    return ProfileText::trimmed(t.sliced(1, close - 1));
}

struct KeyLine
{
    QByteArrayView name;
    QByteArrayView value; // untrimmed, everything after the first "="
};

std::optional<KeyLine> keyLine(QByteArrayView text)
{
    // The first "=" splits, so "a=b=c" is name a with value "b=c". A leading ";" has no special
    // meaning and counts as part of the name.
    const qsizetype eq = text.indexOf('=');
    if (eq < 0)
        return std::nullopt;
    return KeyLine{ProfileText::trimmed(text.first(eq)), text.sliced(eq + 1)};
}

QByteArrayView withoutEndMark(QByteArrayView content)
{
    if (!content.isEmpty() && content.back() == EndOfFile)
        return content.chopped(1);
    return content;
}

// Cuts before the first byte of character count + 1, never inside a sequence. "aéb" with count 2
// stops at byte 3 and gives "aé".
QByteArrayView cutToCharacters(QByteArrayView text, int count)
{
    // UTF-8: a character starts at every byte that is not a continuation byte.
    int seen = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xc0) != 0x80) {
            if (seen == count)
                return text.first(i);
            ++seen;
        }
    }
    return text;
}

// Some editors start a UTF-8 file with a byte-order mark. It belongs to no line.
constexpr QByteArrayView ByteOrderMark("\xef\xbb\xbf");

QByteArrayView withoutByteOrderMark(QByteArrayView content)
{
    return content.startsWith(ByteOrderMark) ? content.sliced(ByteOrderMark.size()) : content;
}

// Offsets and views into the searched bytes, which must outlive it.
struct Found
{
    bool section = false;
    Line header;
    // End of the section's last non-blank line with its line end; where a new key goes.
    Line lastFilled;
    std::optional<Line> keyLine;
    QByteArrayView keyName;
    QByteArrayView keyValue;
    bool bare = false; // the key line holds no "="
};

// A write also takes a line that holds nothing but the key's name (no "="): it is
// replaced in place. A read passes over such a line.
Found find(QByteArrayView content, QByteArrayView section, QByteArrayView key,
           bool bareKeyLines = false)
{
    Found found;
    for (qsizetype pos = 0; pos < content.size();) {
        const Line line = lineAt(content, pos);
        pos = line.next;
        const QByteArrayView text = content.sliced(line.start, line.end - line.start);
        // Headers are tested before keys, so "[a]=1" opens a section and is not an entry.
        if (const auto name = headerName(text)) {
            // The next header ends the search even when it repeats the name; entries in a second
            // section of that name stay unseen.
            if (found.section)
                break;
            if (sameName(*name, section)) {
                found.section = true;
                found.header = line;
                found.lastFilled = line;
            }
            continue;
        }
        if (!found.section)
            continue;
        if (!ProfileText::trimmed(text).isEmpty())
            found.lastFilled = line;
        if (const auto entry = keyLine(text); entry && sameName(entry->name, key)) {
            found.keyLine = line;
            found.keyName = entry->name;
            found.keyValue = entry->value;
            break;
        }
        // In "k\nk=5" a read gives 5, but a write of 7 turns the first line into "k=7", which
        // later reads then meet first.
        if (const QByteArrayView name = ProfileText::trimmed(text);
            bareKeyLines && !text.contains('=') && sameName(name, key)) {
            found.keyLine = line;
            found.keyName = name;
            found.keyValue = {};
            found.bare = true;
            break;
        }
    }
    return found;
}

} // namespace

QByteArrayView ProfileText::trimmed(QByteArrayView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

QByteArray ProfileText::value(QByteArrayView content, QByteArrayView section, QByteArrayView key)
{
    const Found found =
        find(withoutEndMark(withoutByteOrderMark(content)), trimmed(section), trimmed(key));
    if (!found.keyLine)
        return {};
    QByteArrayView v = trimmed(found.keyValue);
    // One matching pair of quotes goes, and blanks inside it survive. The size test keeps a lone
    // quote from being taken as both ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.sliced(1, v.size() - 2);
    return cutToCharacters(v, MaxValueLength).toByteArray();
}

std::optional<QByteArray> ProfileText::withEntry(const QByteArray& content, QByteArrayView section,
                                                 QByteArrayView key, QByteArrayView newValue)
{
    section = trimmed(section);
    key = trimmed(key);
    const QByteArray entry = key.toByteArray() + '=' + newValue.toByteArray() + "\r\n";
    const QByteArray block = '[' + section.toByteArray() + "]\r\n" + entry;
    // Null only: empty content takes the normal path and ends up as the same block.
    if (content.isNull())
        return block;

    const QByteArrayView mark =
        QByteArrayView(content).first(content.size() - withoutByteOrderMark(content).size());
    const QByteArrayView text = withoutEndMark(QByteArrayView(content).sliced(mark.size()));
    const QByteArrayView endMark = QByteArrayView(content).sliced(mark.size() + text.size());
    const Found found = find(text, section, key, true);
    QByteArray result = mark.toByteArray();
    if (found.keyLine) {
        // Compares the raw text, quotes included: a stored "5" in quotes is rewritten when 5 is
        // set, although both read as 5.
        if (!found.bare && trimmed(found.keyValue) == newValue)
            return std::nullopt;
        const Line& line = *found.keyLine;
        // Keeps the key's stored spelling and the line's own ending, but drops blanks around the
        // name: "  Key = 1\n" set to 2 becomes "Key=2\n".
        result += text.first(line.start).toByteArray() + found.keyName.toByteArray() + '=' +
                  newValue.toByteArray() + text.sliced(line.end).toByteArray();
    } else if (found.section) {
        // Blank lines that close the section stay below the new key.
        const Line& after = found.lastFilled;
        // A last line without a line end needs one first, or "x=1" and "y=2" would join into
        // "x=1y=2".
        const QByteArray lineEnd = after.next == after.end ? QByteArray("\r\n") : QByteArray();
        result += text.first(after.next).toByteArray() + lineEnd + entry +
                  text.sliced(after.next).toByteArray();
    } else {
        result += text.toByteArray();
        if (!text.isEmpty() && result.back() != '\n' && result.back() != '\r')
            result += "\r\n";
        result += block;
    }
    return result + endMark.toByteArray();
}

ProfileText::Refusal ProfileText::refusal(QByteArrayView section, QByteArrayView key,
                                          QByteArrayView newValue)
{
    // Tested on the untrimmed text, since trimmed would strip an outer line break and hide it.
    const auto hasBreak = [](QByteArrayView text) {
        return text.contains('\r') || text.contains('\n') || text.contains('\0');
    };
    if (hasBreak(section) || hasBreak(key) || hasBreak(newValue))
        return Refusal::LineBreak;
    if (trimmed(section).isEmpty())
        return Refusal::EmptySection;
    const QByteArrayView name = trimmed(key);
    if (name.isEmpty())
        return Refusal::EmptyKey;
    // Either would be read back as another key or as a section header.
    if (name.contains('='))
        return Refusal::KeyWithEquals;
    if (name.front() == '[')
        return Refusal::KeyWithBracket;
    return Refusal::None;
}

} // namespace Trelk
