/*
 * Tells the two rate file formats apart by the first character that is not blank and passes the
 * content to the matching reader. Files on disk take the same path once read, and a failed read
 * becomes a system error code for the message. Staleness is judged separately, from the date
 * alone.
 */
#include "rates/ReferenceRates.h"

#include "rates/EcbRates.h"
#include "rates/MoneyIniRates.h"
#include "storage/ReadFile.h"

#include <QFile>
#include <cerrno>

namespace Trelk {

namespace {

// XML starts with '<'; a Money.ini-format file never does.
bool looksLikeXml(const QByteArray& content)
{
    QByteArrayView text(content);
    if (text.startsWith("\xef\xbb\xbf"))
        text = text.sliced(3);
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return c == '<';
    }
    // Empty or blank content thus goes to the Money.ini reader, which reports that it holds no
    // rates.
    return false;
}

} // namespace

bool ReferenceRatesStale(const ReferenceRates& rates, const QDate& today)
{
    // Exactly 7 days old is not yet stale, 8 days is. A missing date never counts as stale, nor
    // does one after today, for which daysTo() is negative.
    return rates.date.isValid() && rates.date.daysTo(today) > ReferenceRatesStaleDays;
}

Result<ReferenceRates> ReadReferenceRates(const QByteArray& content, const QString& source,
                                          char16_t decimalSeparator)
{
    if (looksLikeXml(content))
        return ReadEcbRates(content, source, decimalSeparator);
    return ReadMoneyIniRates(content, source, decimalSeparator);
}

Result<ReferenceRates> ReadReferenceRatesFile(const QString& path, char16_t decimalSeparator)
{
    using R = Result<ReferenceRates>;
    const FileContent file = ReadFile(QFile::encodeName(path), ReferenceRatesFileMaxSize);
    if (file.read())
        return ReadReferenceRates(file.content, path, decimalSeparator);
    // The reader's own code stands unless the kind of failure calls for a clearer one: a directory
    // gives EISDIR, any other file that is not regular ENOTSUP.
    int code = file.error.code;
    if (file.error.step == FileError::Step::NotRegular)
        code = S_ISDIR(file.identity.st_mode) ? EISDIR : ENOTSUP;
    else if (file.error.step == FileError::Step::TooLarge)
        code = EFBIG;
    else if (file.error.missing() && code == 0)
        code = ENOENT;
    return R::failure({Message::CannotRead, {path, MessageArgument::systemError(code)}});
}

} // namespace Trelk
