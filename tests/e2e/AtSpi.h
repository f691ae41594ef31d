#pragma once

#include "EndToEnd.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A program driven through AT-SPI, as a screen reader or a test tool drives it: a D-Bus
// session of the test's own, the accessibility bus it starts, and the accessible objects on
// that bus. The program under test needs DBUS_SESSION_BUS_ADDRESS set to sessionAddress()
// and QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1.

// An accessible object: the bus name of its application and its object path.
struct AtSpiRef
{
    QString service;
    QDBusObjectPath path;
};

inline QDBusArgument& operator<<(QDBusArgument& argument, const AtSpiRef& ref)
{
    argument.beginStructure();
    argument << ref.service << ref.path;
    argument.endStructure();
    return argument;
}

inline const QDBusArgument& operator>>(const QDBusArgument& argument, AtSpiRef& ref)
{
    argument.beginStructure();
    argument >> ref.service >> ref.path;
    argument.endStructure();
    return argument;
}

Q_DECLARE_METATYPE(AtSpiRef)

class AtSpiSession
{
public:
    AtSpiSession() = default;
    AtSpiSession(const AtSpiSession&) = delete;
    AtSpiSession& operator=(const AtSpiSession&) = delete;
    ~AtSpiSession() { stop(); }

    // Starts the session bus and, through it, the accessibility bus (Qt waits for that bus
    // before it offers a program's widgets), and connects to both. An empty text when that
    // worked, else what failed.
    QString start()
    {
        qDBusRegisterMetaType<AtSpiRef>();
        qDBusRegisterMetaType<QList<AtSpiRef>>();
        // The services the bus starts keep their sockets in the runtime folder (the
        // accessibility bus's is named by the display alone): one of the session's own, so
        // that sessions side by side never share one.
        if (!m_runtime.isValid())
            return QStringLiteral("no runtime folder: ") + m_runtime.errorString();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        m_bus.setProcessEnvironment(environment);
        m_bus.start(QStringLiteral("dbus-daemon"),
                    {QStringLiteral("--session"), QStringLiteral("--nofork"),
                     QStringLiteral("--print-address=1")});
        if (!m_bus.waitForStarted())
            return m_bus.errorString();
        if (!waitFor([this] { return m_bus.canReadLine(); }, 30000))
            return QStringLiteral("dbus-daemon gave no address");
        m_sessionAddress = QString::fromLocal8Bit(m_bus.readLine()).trimmed();
        QDBusConnection session = QDBusConnection::connectToBus(m_sessionAddress, sessionName);
        if (!session.isConnected())
            return session.lastError().message();
        const QDBusMessage address = session.call(QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
            QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
        if (address.type() != QDBusMessage::ReplyMessage)
            return address.errorMessage();
        m_a11y = QDBusConnection::connectToBus(address.arguments().value(0).toString(), a11yName);
        return m_a11y.isConnected() ? QString() : m_a11y.lastError().message();
    }

    void stop()
    {
        QDBusConnection::disconnectFromBus(a11yName);
        QDBusConnection::disconnectFromBus(sessionName);
        stopProcess(m_bus);
    }

    QString sessionAddress() const { return m_sessionAddress; }

    // The application of that name on the accessibility bus, if it is there yet; when `pid`
    // is given, the one that process runs (an application that ended may still be listed).
    bool application(const QString& wanted, AtSpiRef* found, qint64 pid = 0) const
    {
        const AtSpiRef registry{QStringLiteral("org.a11y.atspi.Registry"),
                                QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"))};
        for (const AtSpiRef& candidate : children(registry)) {
            if (name(candidate) == wanted && (pid == 0 || processOf(candidate) == pid)) {
                *found = candidate;
                return true;
            }
        }
        return false;
    }

    // Waits up to a minute for `program`'s application of that name to appear, while the
    // program runs; `samePid` asks for the one that very process runs.
    bool waitForApplication(const QString& wanted, const QProcess& program, AtSpiRef* found,
                            bool samePid = true) const
    {
        const bool registered = waitFor(
            [&] {
                return application(wanted, found, samePid ? program.processId() : 0) ||
                       program.state() != QProcess::Running;
            },
            60000);
        return registered && program.state() == QProcess::Running && !found->service.isEmpty();
    }

    QDBusMessage call(const AtSpiRef& ref, const QString& interface, const QString& method,
                      const QVariantList& arguments = {}) const
    {
        QDBusMessage message =
            QDBusMessage::createMethodCall(ref.service, ref.path.path(), interface, method);
        message.setArguments(arguments);
        return m_a11y.call(message, QDBus::Block, 10000);
    }

    QVariant property(const AtSpiRef& ref, const QString& interface, const QString& name) const
    {
        const QDBusMessage reply = call(ref, QStringLiteral("org.freedesktop.DBus.Properties"),
                                        QStringLiteral("Get"), {interface, name});
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }

    QList<AtSpiRef> children(const AtSpiRef& ref) const
    {
        const QDBusMessage reply = call(ref, accessible, QStringLiteral("GetChildren"));
        QList<AtSpiRef> result;
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            reply.arguments().first().value<QDBusArgument>() >> result;
        return result;
    }

    AtSpiRef parent(const AtSpiRef& ref) const
    {
        return qdbus_cast<AtSpiRef>(property(ref, accessible, QStringLiteral("Parent")));
    }

    QString name(const AtSpiRef& ref) const
    {
        return property(ref, accessible, QStringLiteral("Name")).toString();
    }

    QString roleName(const AtSpiRef& ref) const
    {
        return call(ref, accessible, QStringLiteral("GetRoleName")).arguments().value(0).toString();
    }

    // The first object below `root`, depth first, with that role and name.
    bool find(const AtSpiRef& root, const QString& role, const QString& wanted, AtSpiRef* found,
              int depth = 0) const
    {
        if (depth > 20)
            return false;
        for (const AtSpiRef& child : children(root)) {
            if (roleName(child) == role && name(child) == wanted) {
                *found = child;
                return true;
            }
            if (find(child, role, wanted, found, depth + 1))
                return true;
        }
        return false;
    }

    // Runs the object's "Press" action.
    bool press(const AtSpiRef& ref) const
    {
        const QString actionInterface = QStringLiteral("org.a11y.atspi.Action");
        const int count = property(ref, actionInterface, QStringLiteral("NActions")).toInt();
        for (int index = 0; index < count; ++index) {
            const QDBusMessage action =
                call(ref, actionInterface, QStringLiteral("GetName"), {index});
            if (action.arguments().value(0).toString() == QLatin1String("Press")) {
                return call(ref, actionInterface, QStringLiteral("DoAction"), {index})
                    .arguments()
                    .value(0)
                    .toBool();
            }
        }
        return false;
    }

    // Asks the registry to have applications send the events of that kind (for example
    // "object:property-change:accessible-description"), as a screen reader does: Qt sends
    // none that no one listens to. Applications that start later learn of it when they
    // start. An empty text when that worked, else what failed.
    QString registerEvent(const QString& event) const
    {
        QDBusMessage message = QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry"),
            QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"));
        message.setArguments({event});
        const QDBusMessage reply = m_a11y.call(message, QDBus::Block, 10000);
        return reply.type() == QDBusMessage::ReplyMessage ? QString() : reply.errorMessage();
    }

    // Calls `slot` of `receiver`, which takes a QDBusMessage, for every signal of that
    // interface and name on the accessibility bus, from any application.
    bool listen(const QString& interface, const QString& name, QObject* receiver, const char* slot)
    {
        return m_a11y.connect(QString(), QString(), interface, name, receiver, slot);
    }

    QString text(const AtSpiRef& ref) const
    {
        return call(ref, QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("GetText"), {0, -1})
            .arguments()
            .value(0)
            .toString();
    }

    // Replaces the whole text of an editable object, as a dictation or form-filling tool does.
    bool setText(const AtSpiRef& ref, const QString& text) const
    {
        const QDBusMessage reply = call(ref, QStringLiteral("org.a11y.atspi.EditableText"),
                                        QStringLiteral("SetTextContents"), {text});
        return reply.type() == QDBusMessage::ReplyMessage;
    }

    // The object's states, a bit for each AT-SPI state number (AtspiStateType).
    quint64 states(const AtSpiRef& ref) const
    {
        const QDBusMessage reply = call(ref, accessible, QStringLiteral("GetState"));
        QList<uint> words;
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            reply.arguments().first().value<QDBusArgument>() >> words;
        return words.size() == 2 ? quint64(words[0]) | quint64(words[1]) << 32 : 0;
    }

    static constexpr quint64 Active = quint64(1) << 1;
    static constexpr quint64 Enabled = quint64(1) << 8;
    static constexpr quint64 Showing = quint64(1) << 25;

    // Where the object lies on the screen.
    QRect extents(const AtSpiRef& ref) const
    {
        const QDBusMessage reply = call(ref, QStringLiteral("org.a11y.atspi.Component"),
                                        QStringLiteral("GetExtents"), {uint(0)});
        int x = 0, y = 0, width = 0, height = 0;
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
            const auto argument = reply.arguments().first().value<QDBusArgument>();
            argument.beginStructure();
            argument >> x >> y >> width >> height;
            argument.endStructure();
        }
        return {x, y, width, height};
    }

    // The names of the application's windows that are shown.
    QStringList shownWindows(const AtSpiRef& application) const
    {
        QStringList names;
        for (const AtSpiRef& window : children(application)) {
            if (states(window) & Showing)
                names << name(window);
        }
        return names;
    }

private:
    qint64 processOf(const AtSpiRef& ref) const
    {
        const QDBusMessage reply =
            m_a11y.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                       QStringLiteral("/org/freedesktop/DBus"),
                                                       QStringLiteral("org.freedesktop.DBus"),
                                                       QStringLiteral("GetConnectionUnixProcessID"))
                            << ref.service,
                        QDBus::Block, 10000);
        return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toLongLong()
                                                          : -1;
    }

    inline static const QString accessible = QStringLiteral("org.a11y.atspi.Accessible");
    inline static const QString sessionName = QStringLiteral("plumo-test-session");
    inline static const QString a11yName = QStringLiteral("plumo-test-a11y");

    QTemporaryDir m_runtime;
    QProcess m_bus;
    QString m_sessionAddress;
    QDBusConnection m_a11y{QString()};
};
