#pragma once

#include <QString>

namespace Trelk {

// Reads one rate entry of Money.ini (library-level reader used by the converter).
QString LireMoneyINI(const QString& Entete, const QString& Variable);

} // namespace Trelk
