#pragma once

#include <QWidget>

namespace Trelk {

// The converter panel: currency and unit conversions of the amount box, in place.
class Converter : public QWidget
{
    Q_OBJECT
public:
    explicit Converter(QWidget* parent = nullptr);
};

} // namespace Trelk
