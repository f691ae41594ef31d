/*
 * Recognises a pasted amount and reduces it to plain digits with the caller's decimal separator;
 * other text only has its operators and digits brought to ASCII. PastedAmount strips the sign and
 * currency from the ends, digitRuns cuts the rest at its marks, and integerRuns decides from the
 * kinds and positions of those marks which runs are whole digits and which is the fraction. Each
 * step can refuse, and PastedExpression then falls back to the character-by-character rewriting.
 */
#include "engine/PastedText.h"

#include <array>
#include <vector>

namespace Trelk {

namespace {

// Wider than the blanks markOf accepts: tabs and line breaks may surround an amount but not group
// its digits, so two numbers on separate lines do not merge into one.
bool isBlank(char16_t c)
{
    switch (c) {
    case u' ':
    case u'\t':
    case u'\n':
    case u'\r':
    case u'\v':
    case u'\f':
    case u'\u00A0':
    case u'\u2009':
    case u'\u202F':
    case u'\u2028':
    case u'\u2029':
    case u'\u3000':
        return true;
    default:
        return false;
    }
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool isUpper(char16_t c)
{
    return c >= u'A' && c <= u'Z';
}

bool isCurrencySymbol(char16_t c)
{
    return c == u'$' || (c >= u'\u00A2' && c <= u'\u00A5') || c == u'\u058F' || c == u'\u060B' ||
           c == u'\u09F2' || c == u'\u09F3' || c == u'\u0E3F' || c == u'\u17DB' ||
           (c >= u'\u20A0' && c <= u'\u20C0') || c == u'\u5143' || c == u'\u5186' ||
           c == u'\uFDFC' || c == u'\uFE69' || c == u'\uFF04' || c == u'\uFFE0' || c == u'\uFFE1' ||
           c == u'\uFFE5' || c == u'\uFFE6';
}

// A currency sign ("€"), a code ("EUR") or a code with a sign ("CAD$", "US$").
bool isCurrency(std::u16string_view text)
{
    if (text.empty())
        return false;
    std::size_t letters = 0;
    while (letters < text.size() && isUpper(text[letters]))
        ++letters;
    if (letters == text.size())
        return letters == 3;
    return letters <= 3 && letters + 1 == text.size() && isCurrencySymbol(text.back());
}

std::u16string_view trimmed(std::u16string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The values index the four counters in integerRuns, so another mark needs a larger array there.
enum class Mark
{
    Comma,
    Point,
    Blank,
    Apostrophe
};

std::optional<Mark> markOf(char16_t c)
{
    if (c == u',')
        return Mark::Comma;
    if (c == u'.')
        return Mark::Point;
    if (c == u'\'' || c == u'\u2019')
        return Mark::Apostrophe;
    if (c == u' ' || c == u'\u00A0' || c == u'\u2009' || c == u'\u202F')
        return Mark::Blank;
    return std::nullopt;
}

struct Run
{
    // A view into the caller's text, valid only as long as that text is.
    std::u16string_view digits;
    Mark before = Mark::Blank; // the mark in front of it; the first run has none
};

// Digit runs of `number` split at single marks, or nothing when it holds anything else.
std::optional<std::vector<Run>> digitRuns(std::u16string_view number)
{
    std::vector<Run> runs;
    std::size_t i = 0;
    Mark before = Mark::Blank;
    while (true) {
        const std::size_t start = i;
        while (i < number.size() && isDigit(number[i]))
            ++i;
        if (i == start)
            return std::nullopt;
        runs.push_back({number.substr(start, i - start), before});
        if (i == number.size())
            return runs;
        const std::optional<Mark> mark = markOf(number[i]);
        if (!mark)
            return std::nullopt;
        before = *mark;
        ++i;
    }
}

// The whole groups of a grouped integer part: 1 to 3 digits, not starting with 0 unless
// alone, then groups of exactly 3.
bool wholeGroups(const std::vector<Run>& runs, std::size_t count)
{
    if (count == 1)
        return true;
    const std::u16string_view first = runs[0].digits;
    if (first.size() > 3 || first.front() == u'0')
        return false;
    for (std::size_t i = 1; i < count; ++i)
        if (runs[i].digits.size() != 3)
            return false;
    return true;
}

// The number of runs in the integer part (the rest is the fraction, one run at most), or
// nothing when the marks give no number.
std::optional<std::size_t> integerRuns(const std::vector<Run>& runs, char16_t decimalSeparator)
{
    const std::size_t marks = runs.size() - 1;
    if (marks == 0)
        return 1;
    std::array<std::size_t, 4> count{};
    // Starts at the second run, because the mark stored in the first is only a filler.
    for (std::size_t i = 1; i < runs.size(); ++i)
        ++count[static_cast<std::size_t>(runs[i].before)];
    const std::size_t commas = count[static_cast<std::size_t>(Mark::Comma)];
    const std::size_t points = count[static_cast<std::size_t>(Mark::Point)];
    const std::size_t others = count[static_cast<std::size_t>(Mark::Blank)] +
                               count[static_cast<std::size_t>(Mark::Apostrophe)];
    const Mark last = runs.back().before;
    const bool lastIsDecimalKind = last == Mark::Comma || last == Mark::Point;
    const std::size_t lastCount = last == Mark::Comma ? commas : points;

    // Which kinds group: at most one, besides the decimal mark.
    const auto groupingKinds = [&](bool lastIsDecimal) {
        int kinds = 0;
        for (std::size_t k = 0; k < count.size(); ++k)
            if (count[k] > 0 && !(lastIsDecimal && static_cast<Mark>(k) == last))
                ++kinds;
        return kinds;
    };
    // All marks must be of one kind, so "1.234 567" is refused.
    const auto asGrouped = [&]() -> std::optional<std::size_t> {
        if (groupingKinds(false) == 1 && wholeGroups(runs, runs.size()))
            return runs.size();
        return std::nullopt;
    };
    // The last mark is the decimal one: it must occur once, and the runs before it must form whole
    // groups under at most one other kind. "1.234,56" gives 2 whole runs and the fraction 56.
    const auto asDecimal = [&]() -> std::optional<std::size_t> {
        if (lastIsDecimalKind && lastCount == 1 && groupingKinds(true) <= 1 &&
            wholeGroups(runs, runs.size() - 1))
            return runs.size() - 1;
        return std::nullopt;
    };

    if (commas > 0 && points > 0)
        return asDecimal();
    if (commas + points == 0)
        return asGrouped();
    // Repeated points or commas cannot be decimal marks, so "1,234,567" is a whole number. A blank
    // or apostrophe after the only point or comma leaves no valid reading.
    if (commas + points > 1 || !lastIsDecimalKind)
        return asGrouped();
    // One "." or "," and no other mark but blanks or apostrophes.
    if (others > 0)
        return asDecimal();
    const char16_t mark = last == Mark::Comma ? u',' : u'.';
    // "1,234" is ambiguous and the separator decides: 1234 where it is a point, a fraction where
    // it is a comma. "0.125" with a comma as separator fails as a group because of its leading 0
    // and stays a decimal.
    if (mark != decimalSeparator && runs.back().digits.size() == 3)
        if (const std::optional<std::size_t> grouped = asGrouped())
            return grouped;
    return asDecimal();
}

char16_t asciiForm(char16_t c)
{
    switch (c) {
    case u'\u00D7':
        return u'*';
    case u'\u00F7':
        return u'/';
    case u'\u2212':
        return u'-';
    case u'\uFF08':
    case u'\uFF09':
    case u'\uFF0A':
    case u'\uFF0B':
    case u'\uFF0D':
    case u'\uFF0F':
    case u'\uFF05':
    case u'\uFF3C':
    case u'\uFF3E':
        // Full-width forms lie at a fixed distance from ASCII: U+FF08 - 0xFEE0 = 0x28, the "(".
        return static_cast<char16_t>(c - 0xFEE0);
    default:
        if (c >= u'\uFF10' && c <= u'\uFF19')
            return static_cast<char16_t>(c - 0xFEE0);
        return c;
    }
}

} // namespace

// With a point as separator, "-1 234,50 EUR" becomes "-1234.50"; the zeros of the fraction stay.
// Only ASCII digits count here, so full-width ones are left to PastedExpression.
std::optional<std::u16string> PastedAmount(std::u16string_view text, char16_t decimalSeparator)
{
    text = trimmed(text);
    std::u16string sign;
    bool currency = false;
    // The sign and a currency before the digits, in either order, blanks between them.
    for (int part = 0; part < 2 && !text.empty() && !isDigit(text.front()); ++part) {
        const char16_t first = text.front();
        // A second sign does not enter this branch; it leaves an empty currency below, which is
        // refused.
        if (sign.empty() && (first == u'-' || first == u'+' || first == u'\u2212')) {
            sign = first == u'+' ? u"+" : u"-";
            text = trimmed(text.substr(1));
            continue;
        }
        std::size_t end = 0;
        // Stopping at a sign allows the currency to come first, as in "$-5".
        while (end < text.size() && !isDigit(text[end]) && !isBlank(text[end]) &&
               text[end] != u'-' && text[end] != u'+' && text[end] != u'\u2212')
            ++end;
        if (currency || !isCurrency(text.substr(0, end)))
            return std::nullopt;
        currency = true;
        text = trimmed(text.substr(end));
    }
    // A currency after the digits.
    std::size_t end = text.size();
    // Anything but digits and blanks is taken into the tail, so "5-" and "5," are refused as bad
    // currencies. So is a second currency, as in "$5 EUR".
    while (end > 0 && !isDigit(text[end - 1]) && !isBlank(text[end - 1]))
        --end;
    if (end < text.size()) {
        if (currency || !isCurrency(text.substr(end)))
            return std::nullopt;
        text = trimmed(text.substr(0, end));
    }

    const std::optional<std::vector<Run>> runs = digitRuns(text);
    if (!runs)
        return std::nullopt;
    const std::optional<std::size_t> integer = integerRuns(*runs, decimalSeparator);
    if (!integer)
        return std::nullopt;
    std::u16string number = sign;
    for (std::size_t i = 0; i < *integer; ++i)
        number += (*runs)[i].digits;
    // At most one run is left over, since integerRuns returns either all runs or all but the last.
    if (*integer < runs->size()) {
        number += decimalSeparator;
        number += runs->back().digits;
    }
    return number;
}

std::u16string PastedExpression(std::u16string_view text, char16_t decimalSeparator)
{
    // The amount is tried first because only that path removes grouping and currency; the
    // rewriting below replaces characters one for one and keeps the length.
    if (std::optional<std::u16string> amount = PastedAmount(text, decimalSeparator))
        return *amount;
    std::u16string rewritten(text);
    for (char16_t& c : rewritten)
        c = asciiForm(c);
    return rewritten;
}

} // namespace Trelk
