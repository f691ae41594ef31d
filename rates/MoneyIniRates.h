#pragma once

#include "common/Result.h"
#include "rates/ReferenceRates.h"

#include <QByteArray>
#include <QString>

namespace Trelk {

// The fifteen rates of a file in the Money.ini format, such as the publisher's rates file.
// Each value is read as a rate (engine's RateTextToNumber, whatever mark it was written
// with) and given in `decimalSeparator`. The date is the one of a first comment line
// "; SOURCE, YYYY-MM-DD", as trelk-rates writes it; null without one.
Result<ReferenceRates> ReadMoneyIniRates(const QByteArray& content, const QString& source,
                                         char16_t decimalSeparator);

} // namespace Trelk
