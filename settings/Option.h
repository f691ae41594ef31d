#pragma once

#include <QWidget>

namespace Trelk {

// The settings panel: the currency-rate editor and the interface language choice.
class Option : public QWidget
{
    Q_OBJECT
public:
    explicit Option(QWidget* parent = nullptr);
};

} // namespace Trelk
