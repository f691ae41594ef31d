/*
 * Presents tab pages to screen readers as named groupings, through an accessibility factory that
 * the first page constructed installs once for the whole program.
 */
#include "host/TabPage.h"

#include <QAccessibleWidget>

namespace Plumo {

namespace {

QAccessibleInterface* accessibleTabPage(const QString& className, QObject* object)
{
    if (className == QLatin1String(TabPage::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Grouping);
    // Null declines the object, so that Qt goes on to its other factories.
    return nullptr;
}

} // namespace

TabPage::TabPage(const QString& name, QWidget* parent) : QWidget(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleTabPage);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setAccessibleName(name);
}

} // namespace Plumo
