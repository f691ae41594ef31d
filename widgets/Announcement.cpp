#include "widgets/Announcement.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QString>
#include <QVariantMap>
#include <QWidget>

namespace Trelk {

namespace {

// Qt 6.4's bridge sends a description change with the control itself where its new text
// belongs, and Orca refuses it. The signal is sent here in the form Orca reads, on the
// bridge's own connection (so that it comes from this application) and for the object path
// the bridge gives the control.
void sendDescription(const QDBusConnection& bus, const QString& path, const QString& text)
{
    QDBusMessage change = QDBusMessage::createSignal(
        path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
    change << QStringLiteral("accessible-description") << 0 << 0
           << QVariant::fromValue(QDBusVariant(text)) << QVariant::fromValue(QVariantMap());
    bus.send(change);
}

} // namespace

void Announce(QWidget* control, const QString& text)
{
    if (!control || !QAccessible::isActive())
        return;
    const QDBusConnection bus(QStringLiteral("a11y"));
    if (!bus.isConnected())
        return;
    QAccessibleInterface* told = QAccessible::queryAccessibleInterface(control);
    while (told) {
        // An empty description first: the same line twice is then a change twice.
        const QString path = QStringLiteral("/org/a11y/atspi/accessible/") +
                             QString::number(QAccessible::uniqueId(told));
        sendDescription(bus, path, QString());
        sendDescription(bus, path, text);
        QAccessibleInterface* focused = told->focusChild();
        told = focused != told ? focused : nullptr;
    }
}

} // namespace Trelk
