#pragma once

#include <QWidget>

namespace Plumo {

// A page of the main window's tab strip. A screen reader arriving on it hears its name, the
// caption of its tab: Qt would give a plain widget a role that Orca never names.
class TabPage : public QWidget
{
    Q_OBJECT
public:
    TabPage(const QString& name, QWidget* parent = nullptr);
};

} // namespace Plumo
