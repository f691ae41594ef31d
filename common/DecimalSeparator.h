#pragma once

namespace Trelk {

// The user's decimal separator (',' or '.'), from the locale (QLocale, so tests can
// set it with QLocale::setDefault). The one place that reads it; the panels pass it on.
char16_t LocaleDecimalSeparator();

} // namespace Trelk
