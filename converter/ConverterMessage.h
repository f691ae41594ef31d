#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace Trelk {

// Tells the user why a conversion gave no result: a warning box over the panel.
void ShowConverterMessage(QWidget* parent, const QString& text);

// Tests replace the warning box with their own recorder; an empty function restores it.
using ConverterMessageFunction = std::function<void(QWidget* parent, const QString& text)>;
void SetConverterMessageForTesting(ConverterMessageFunction show);

} // namespace Trelk
