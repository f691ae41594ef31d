#pragma once

#include "common/Result.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace Trelk {

// The fifteen values that a reference-rates file gives the rate grid, each as the text
// a box would hold: in the user's decimal separator, no grouping. Index `column * 5 + row`
// follows settings/RateGrid.h (column: RateSections, row: RateKeys).
struct ReferenceRates
{
    QString source; // the file's name, or the address it was downloaded from
    QDate date;     // the day the rates are for, as the file gives it; null when it gives none
    std::array<std::optional<QString>, 15> values; // nullopt: the file has no such entry
};

inline constexpr int ReferenceRatesStaleDays = 7;

// The largest download, and the largest file read from disk: the ECB's full history
// (eurofxref-hist.xml, some 6,700 days of about 33 rates, near 8 MB) must fit.
inline constexpr qint64 ReferenceRatesDownloadMaxSize = qint64(1) << 20;
inline constexpr qint64 ReferenceRatesFileMaxSize = qint64(32) << 20;

// Whether rates of `date` are more than ReferenceRatesStaleDays old on `today`.
bool ReferenceRatesStale(const ReferenceRates& rates, const QDate& today);

// The rates of an ECB reference-rates file (daily, 90-day or full history: the newest day
// in it) or of a file in the Money.ini format, read from its whole content. Nothing is
// given unless the content parsed whole; the message says what is wrong, in the stored
// language.
Result<ReferenceRates> ReadReferenceRates(const QByteArray& content, const QString& source,
                                          char16_t decimalSeparator);

// The same from a file, read through the storage layer (at most ReferenceRatesFileMaxSize).
Result<ReferenceRates> ReadReferenceRatesFile(const QString& path, char16_t decimalSeparator);

} // namespace Trelk
