#pragma once

#include <QColor>
#include <QWidget>

namespace Plumo {

// A filled rounded rectangle with a border of the same colour.
class RoundedShape : public QWidget
{
    Q_OBJECT
public:
    explicit RoundedShape(QColor color, QWidget* parent = nullptr);

    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
};

} // namespace Plumo
