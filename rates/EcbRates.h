#pragma once

#include "common/Result.h"
#include "rates/ReferenceRates.h"

#include <QByteArray>
#include <QString>

namespace Trelk {

// The ECB's figures for one euro that the grid is made of, as the file writes them
// (plain decimals with '.').
struct EuroFigures
{
    QString usd;
    QString jpy;
    QString gbp;
    QString cad;
};

// The fifteen values of the grid from the four figures: published figures keep their
// digits, quotients get 10 significant digits; all in `decimalSeparator`.
std::array<std::optional<QString>, 15> DeriveGridRates(const EuroFigures& figures,
                                                       char16_t decimalSeparator);

// The newest day of an ECB reference-rates file (daily, 90-day or full history).
Result<ReferenceRates> ReadEcbRates(const QByteArray& content, const QString& source,
                                    char16_t decimalSeparator);

} // namespace Trelk
