#pragma once

#include <QChar>
#include <QLocale>

namespace PlumoTest {

// Number tests run with "," and with "." as decimal separator: this sets the locale that
// gives `separator`; restoreSeparator() sets the system's again.
inline void useSeparator(QChar separator)
{
    QLocale::setDefault(separator == u',' ? QLocale(QLocale::French, QLocale::France)
                                          : QLocale(QLocale::English, QLocale::UnitedStates));
}

inline void restoreSeparator()
{
    QLocale::setDefault(QLocale::system());
}

} // namespace PlumoTest
