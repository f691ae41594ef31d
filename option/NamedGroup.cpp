#include "option/NamedGroup.h"

#include <QAccessibleWidget>

namespace Trelk {

namespace {

QAccessibleInterface* groupAccessible(const QString& className, QObject* object)
{
    if (className != QLatin1String(NamedGroup::staticMetaObject.className()))
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Grouping);
}

} // namespace

NamedGroup::NamedGroup(QWidget* parent) : QWidget(parent)
{
    // Installed once for the whole program; the library stays loaded as long as it runs.
    static const bool installed = [] {
        QAccessible::installFactory(groupAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace Trelk
