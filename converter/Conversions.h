#pragma once

#include "common/Result.h"
#include "converter/Catalogue.h"

#include <QString>
#include <QVariant>
#include <functional>

// The converter's computations without any widget: the seven operations, the rate
// look-ups they make and the forms of their results.
namespace Trelk::Conversions {

// The value text of one Money.ini key, empty when the file, the section or the key is
// missing. Section and key are given as the formulas name them.
using RateReader = std::function<QString(const QString& section, const QString& key)>;

// The real reader: Money.ini of the program folder, read afresh at every call.
RateReader MoneyIniRates();

// The operations, selector first. Rates and amount texts are written with
// `decimalSeparator`. Currency results are rounded to cents; Mco2 takes the amount as a
// number or as text and returns the "#0.00" text. A selector with no formula gives 0
// (Mco2: an empty text) and reads no rate. When no result can be given, the error says
// why, in words for the user.
Result<double> Mco(double vlc, double Y);
Result<QString> Mco2(const QVariant& vlc, const QVariant& Y, const RateReader& rates,
                     char16_t decimalSeparator);
Result<double> Mco3(double vlc, double Y, const RateReader& rates, char16_t decimalSeparator);
Result<double> Mco4(double vlc, double Y, const RateReader& rates, char16_t decimalSeparator);
Result<double> Mco5(double vlc, double Y, const RateReader& rates, char16_t decimalSeparator);
Result<double> Mcn(double Vld, double W);
Result<double> Mcn2(double Vld, double W);

// The text of the amount box as a number.
Result<double> ReadAmount(const QString& text, char16_t decimalSeparator);

// One conversion of a list entry on the text of the amount box: the text that replaces
// it. Mco2 entries keep their two decimals; the others show the general number form.
Result<QString> Convert(const CatalogueEntry& entry, const QString& amountText,
                        const RateReader& rates, char16_t decimalSeparator);

} // namespace Trelk::Conversions
