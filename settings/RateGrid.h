#pragma once

#include <array>

namespace Trelk {

// The grid of rates in Money.ini as the settings panel shows it: one column per section,
// one row per key.
inline constexpr std::array<const char16_t*, 3> RateSections{u"Money", u"DMoney", u"YenMoney"};
inline constexpr std::array<const char16_t*, 3> RateColumnHeaders{u"€", u"$", u"¥"};
inline constexpr std::array<const char16_t*, 5> RateKeys{u"DollarsUS", u"LivreEn", u"Yen",
                                                         u"DollarsCa", u"Euro"};
inline constexpr std::array<const char16_t*, 5> RateRowCaptions{
    u"US Dollars", u"English Pound", u"Japanese Yen", u"Canadian Dollars", u"Euro"};

} // namespace Trelk
