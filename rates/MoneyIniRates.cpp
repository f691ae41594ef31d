/*
 * Turns the text of a Money.ini-format file into the fifteen grid values, each looked up by
 * section and key, checked as a number and rewritten with the caller's decimal mark. The day of
 * the rates comes separately, from the first line. Absent entries stay unset, but one bad value
 * fails the whole file.
 */
#include "rates/MoneyIniRates.h"

#include "engine/NumberText.h"
#include "settings/ProfileText.h"
#include "settings/RateGrid.h"

#include <cmath>

namespace Trelk {

namespace {

// Accepts digits with at most one mark, so that swapping the mark cannot leave two separators:
// "1.085" passes, while "1,234.5" has two marks and "-2" a sign.
bool plainRate(const QString& text)
{
    int marks = 0;
    for (const QChar c : text) {
        if (c == u'.' || c == u',')
            ++marks;
        else if (c < u'0' || c > u'9')
            return false;
    }
    return marks <= 1;
}

QDate commentDate(const QByteArray& content)
{
    QByteArrayView text(content);
    // A UTF-8 byte order mark would hide the leading ';' from the test below.
    if (text.startsWith("\xef\xbb\xbf"))
        text = text.sliced(3);
    const qsizetype end = text.indexOf('\n');
    const QByteArrayView line = ProfileText::trimmed(end < 0 ? text : text.first(end));
    if (!line.startsWith(';'))
        return {};
    // The last comma, so the source's name may hold commas itself. Text after it that is no ISO
    // date gives an invalid QDate.
    const qsizetype comma = line.lastIndexOf(',');
    if (comma < 0)
        return {};
    return QDate::fromString(QString::fromUtf8(ProfileText::trimmed(line.sliced(comma + 1))),
                             Qt::ISODate);
}

} // namespace

Result<ReferenceRates> ReadMoneyIniRates(const QByteArray& content, const QString& source,
                                         char16_t decimalSeparator)
{
    using R = Result<ReferenceRates>;
    ReferenceRates rates{source, commentDate(content), {}};
    bool any = false;
    for (std::size_t column = 0; column < RateSections.size(); ++column) {
        for (std::size_t row = 0; row < RateKeys.size(); ++row) {
            const QString section = QString::fromUtf16(RateSections[column]);
            const QString key = QString::fromUtf16(RateKeys[row]);
            const QString text =
                QString::fromUtf8(ProfileText::value(content, section.toUtf8(), key.toUtf8()))
                    .trimmed();
            if (text.isEmpty())
                continue;
            const std::optional<double> number =
                RateTextToNumber(text.toStdU16String(), decimalSeparator);
            // NaN would pass the <= 0 test, hence the separate test for finite numbers.
            if (!number || !std::isfinite(*number) || *number <= 0)
                return R::failure({Message::RatesBadValue, {source, key, section, text}});
            // A plain rate keeps its digits, with the user's mark; any other form that reads
            // as a number in the user's locale is written as the calculator writes numbers.
            QString value = text;
            if (plainRate(text)) {
                for (QChar& c : value)
                    if (c == u'.' || c == u',')
                        c = QChar(decimalSeparator);
            } else {
                value = QString::fromStdU16String(NumberToText(*number, decimalSeparator));
            }
            // Column by column: with five keys, column 2 and row 3 land at 2 * 5 + 3 = 13.
            rates.values[column * RateKeys.size() + row] = value;
            any = true;
        }
    }
    if (!any)
        return R::failure({Message::RatesNone, {source}});
    return R::success(std::move(rates));
}

} // namespace Trelk
