#include "EndToEnd.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <functional>

// The real Plumo on Wayland: a headless weston (software rendering), a D-Bus session of
// the test's own with the accessibility bus, and Plumo driven through AT-SPI as a screen
// reader or a test tool would drive it. The title and the application id are read from the
// requests Plumo sends to the compositor (WAYLAND_DEBUG).

namespace {

// An accessible object: the bus name of its application and its object path.
struct AtSpiRef
{
    QString service;
    QDBusObjectPath path;
};

QDBusArgument& operator<<(QDBusArgument& argument, const AtSpiRef& ref)
{
    argument.beginStructure();
    argument << ref.service << ref.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, AtSpiRef& ref)
{
    argument.beginStructure();
    argument >> ref.service >> ref.path;
    argument.endStructure();
    return argument;
}

} // namespace

Q_DECLARE_METATYPE(AtSpiRef)

namespace {

const QString accessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");
} // namespace

class TestWaylandE2E : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void titleAndApplicationId();
    void keysThroughAccessibility_data();
    void keysThroughAccessibility();
    void screenshot();

private:
    QProcessEnvironment environment() const;
    QString waylandLog() const;

    // AT-SPI over the accessibility bus.
    QDBusMessage call(const AtSpiRef& ref, const QString& interface, const QString& method,
                      const QVariantList& arguments = {}) const;
    QVariant property(const AtSpiRef& ref, const QString& interface, const QString& name) const;
    QList<AtSpiRef> children(const AtSpiRef& ref) const;
    QString name(const AtSpiRef& ref) const;
    QString roleName(const AtSpiRef& ref) const;
    // The first object below `root`, depth first, with that role and name.
    bool find(const AtSpiRef& root, const QString& role, const QString& wanted, AtSpiRef* found,
              int depth = 0) const;
    bool press(const AtSpiRef& ref) const;
    // A calculator key by its caption, found once.
    bool key(const QString& caption, AtSpiRef* found);
    QString text(const AtSpiRef& ref) const;

    QTemporaryDir m_work;
    QString m_runtime;
    QString m_socket;
    QString m_sessionAddress;
    QProcess m_bus;
    QProcess m_weston;
    QProcess m_plumo;
    QDBusConnection m_a11y{QString()};
    AtSpiRef m_application;
    AtSpiRef m_entry;
    AtSpiRef m_tape;
    QHash<QString, AtSpiRef> m_keys;
};

QProcessEnvironment TestWaylandE2E::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "QT_QPA_PLATFORM", "LC_NUMERIC", "LANGUAGE",
                             "QT_WAYLAND_CLIENT_BUFFER_INTEGRATION",
                             "QT_WAYLAND_DISABLE_WINDOWDECORATION", "AT_SPI_BUS_ADDRESS"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime);
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), m_socket);
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_sessionAddress);
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    return env;
}

QString TestWaylandE2E::waylandLog() const
{
    QFile log(m_work.filePath(QStringLiteral("plumo.log")));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

void TestWaylandE2E::initTestCase()
{
    for (const char* tool : {"weston", "weston-screenshooter", "dbus-daemon"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed (scripts/deps.sh installs it)")
                                 .arg(QString::fromLatin1(tool))));
    }
    QVERIFY(m_work.isValid());
    qDBusRegisterMetaType<AtSpiRef>();
    qDBusRegisterMetaType<QList<AtSpiRef>>();

    m_runtime = m_work.filePath(QStringLiteral("runtime"));
    QVERIFY(QDir().mkpath(m_runtime));
    QVERIFY(
        QFile::setPermissions(m_runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    m_socket = QStringLiteral("plumo-test-%1").arg(QCoreApplication::applicationPid());

    // A session bus of our own; asking it for the accessibility bus starts that bus, which
    // Qt waits for before it offers Plumo's widgets.
    m_bus.start(QStringLiteral("dbus-daemon"),
                {QStringLiteral("--session"), QStringLiteral("--nofork"),
                 QStringLiteral("--print-address=1")});
    QVERIFY2(m_bus.waitForStarted(), qPrintable(m_bus.errorString()));
    QVERIFY2(waitFor([this] { return m_bus.canReadLine(); }, 30000), "dbus-daemon gave no address");
    m_sessionAddress = QString::fromLocal8Bit(m_bus.readLine()).trimmed();
    QDBusConnection session =
        QDBusConnection::connectToBus(m_sessionAddress, QStringLiteral("plumo-test-session"));
    QVERIFY2(session.isConnected(), qPrintable(session.lastError().message()));
    const QDBusMessage address = session.call(QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
        QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
    QVERIFY2(address.type() == QDBusMessage::ReplyMessage, qPrintable(address.errorMessage()));
    m_a11y = QDBusConnection::connectToBus(address.arguments().value(0).toString(),
                                           QStringLiteral("plumo-test-a11y"));
    QVERIFY2(m_a11y.isConnected(), qPrintable(m_a11y.lastError().message()));

    m_weston.setProcessEnvironment(environment());
    m_weston.setStandardOutputFile(m_work.filePath(QStringLiteral("weston-out.log")));
    m_weston.setStandardErrorFile(m_work.filePath(QStringLiteral("weston-err.log")));
    m_weston.start(QStringLiteral("weston"),
                   {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--use-pixman"),
                    QStringLiteral("--idle-time=0"), QStringLiteral("--socket=") + m_socket,
                    QStringLiteral("--debug"),
                    QStringLiteral("--log=") + m_work.filePath(QStringLiteral("weston.log"))});
    QVERIFY2(m_weston.waitForStarted(), qPrintable(m_weston.errorString()));
    QVERIFY2(waitFor([this] { return QFileInfo::exists(m_runtime + QLatin1Char('/') + m_socket); },
                     30000),
             "weston did not open its socket");

    // A program folder of its own, with the English language stored.
    const QString folder = m_work.filePath(QStringLiteral("program"));
    QVERIFY(installProgram(QStringLiteral(PLUMO_BIN_DIR), folder, 'B'));

    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    env.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
    m_plumo.setProcessEnvironment(env);
    m_plumo.setStandardOutputFile(QProcess::nullDevice());
    m_plumo.setStandardErrorFile(m_work.filePath(QStringLiteral("plumo.log")));
    m_plumo.start(folder + QStringLiteral("/Plumo"), {});
    QVERIFY2(m_plumo.waitForStarted(), qPrintable(m_plumo.errorString()));

    // Plumo's application object on the accessibility bus.
    const AtSpiRef registry{QStringLiteral("org.a11y.atspi.Registry"),
                            QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"))};
    const bool registered = waitFor(
        [&] {
            for (const AtSpiRef& application : children(registry)) {
                if (name(application) == QLatin1String("Plumo")) {
                    m_application = application;
                    return true;
                }
            }
            return m_plumo.state() != QProcess::Running;
        },
        60000);
    QVERIFY2(m_plumo.state() == QProcess::Running, qPrintable(waylandLog().right(2000)));
    QVERIFY2(registered && !m_application.service.isEmpty(),
             "Plumo did not appear on the accessibility bus");
}

void TestWaylandE2E::cleanupTestCase()
{
    stopProcess(m_plumo);
    stopProcess(m_weston);
    QDBusConnection::disconnectFromBus(QStringLiteral("plumo-test-a11y"));
    QDBusConnection::disconnectFromBus(QStringLiteral("plumo-test-session"));
    stopProcess(m_bus);
}

QDBusMessage TestWaylandE2E::call(const AtSpiRef& ref, const QString& interface,
                                  const QString& method, const QVariantList& arguments) const
{
    QDBusMessage message =
        QDBusMessage::createMethodCall(ref.service, ref.path.path(), interface, method);
    message.setArguments(arguments);
    return m_a11y.call(message, QDBus::Block, 10000);
}

QVariant TestWaylandE2E::property(const AtSpiRef& ref, const QString& interface,
                                  const QString& name) const
{
    const QDBusMessage reply = call(ref, QStringLiteral("org.freedesktop.DBus.Properties"),
                                    QStringLiteral("Get"), {interface, name});
    return reply.arguments().value(0).value<QDBusVariant>().variant();
}

QList<AtSpiRef> TestWaylandE2E::children(const AtSpiRef& ref) const
{
    const QDBusMessage reply = call(ref, accessibleInterface, QStringLiteral("GetChildren"));
    QList<AtSpiRef> result;
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
        reply.arguments().first().value<QDBusArgument>() >> result;
    return result;
}

QString TestWaylandE2E::name(const AtSpiRef& ref) const
{
    return property(ref, accessibleInterface, QStringLiteral("Name")).toString();
}

QString TestWaylandE2E::roleName(const AtSpiRef& ref) const
{
    return call(ref, accessibleInterface, QStringLiteral("GetRoleName"))
        .arguments()
        .value(0)
        .toString();
}

bool TestWaylandE2E::find(const AtSpiRef& root, const QString& role, const QString& wanted,
                          AtSpiRef* found, int depth) const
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

bool TestWaylandE2E::press(const AtSpiRef& ref) const
{
    const QString actionInterface = QStringLiteral("org.a11y.atspi.Action");
    const int count = property(ref, actionInterface, QStringLiteral("NActions")).toInt();
    for (int index = 0; index < count; ++index) {
        const QDBusMessage action = call(ref, actionInterface, QStringLiteral("GetName"), {index});
        if (action.arguments().value(0).toString() == QLatin1String("Press")) {
            return call(ref, actionInterface, QStringLiteral("DoAction"), {index})
                .arguments()
                .value(0)
                .toBool();
        }
    }
    return false;
}

bool TestWaylandE2E::key(const QString& caption, AtSpiRef* found)
{
    if (!m_keys.contains(caption)) {
        AtSpiRef button;
        if (!find(m_application, QStringLiteral("push button"), caption, &button))
            return false;
        m_keys.insert(caption, button);
    }
    *found = m_keys.value(caption);
    return true;
}

QString TestWaylandE2E::text(const AtSpiRef& ref) const
{
    return call(ref, QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("GetText"), {0, -1})
        .arguments()
        .value(0)
        .toString();
}

void TestWaylandE2E::titleAndApplicationId()
{
    // The language tick sets the title within a second of the start.
    const QString title = QStringLiteral(".set_title(\"Sorvane 1 English\")");
    QVERIFY2(waitFor([&] { return waylandLog().contains(title); }, 60000),
             "Plumo never titled its window \"Sorvane 1 English\"");
    QVERIFY2(waylandLog().contains(QStringLiteral(".set_app_id(\"" PLUMO_APP_ID "\")")),
             "Plumo did not give the compositor its application id " PLUMO_APP_ID);
}

void TestWaylandE2E::keysThroughAccessibility_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("tapeLine");
    QTest::newRow("sum") << QStringLiteral("2+3") << QStringLiteral("2+3=5");
    QTest::newRow("difference below zero") << QStringLiteral("7-9") << QStringLiteral("7-9=-2");
    QTest::newRow("two digits") << QStringLiteral("12+30") << QStringLiteral("12+30=42");
}

void TestWaylandE2E::keysThroughAccessibility()
{
    QFETCH(QString, keys);
    QFETCH(QString, tapeLine);
    if (m_tape.service.isEmpty()) {
        AtSpiRef page;
        QVERIFY2(
            find(m_application, QStringLiteral("page tab"), QStringLiteral("Calculator"), &page),
            "no \"Calculator\" page tab");
        QVERIFY(press(page));
        QVERIFY2(
            find(m_application, QStringLiteral("text"), QStringLiteral("Entry line"), &m_entry),
            "no entry line");
        QVERIFY2(find(m_application, QStringLiteral("text"), QStringLiteral("Tape"), &m_tape),
                 "no tape");
    }

    QString typed;
    for (const QChar key : keys) {
        AtSpiRef button;
        QVERIFY2(this->key(key, &button), qPrintable(QStringLiteral("no key \"%1\"").arg(key)));
        QVERIFY(press(button));
        typed += key;
        QVERIFY2(waitFor([&] { return text(m_entry) == typed; }, 10000),
                 qPrintable(QStringLiteral("the entry line reads \"%1\" after the keys \"%2\"")
                                .arg(text(m_entry), typed)));
    }
    AtSpiRef equals;
    QVERIFY2(key(QStringLiteral("="), &equals), "no key \"=\"");
    QVERIFY(press(equals));
    const auto lastLine = [this] {
        const QStringList lines = text(m_tape).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return lines.isEmpty() ? QString() : lines.last().trimmed();
    };
    QVERIFY2(waitFor([&] { return lastLine() == tapeLine; }, 10000),
             qPrintable(QStringLiteral("the tape ends with \"%1\"").arg(lastLine())));
    QCOMPARE(text(m_entry), QString());
}

void TestWaylandE2E::screenshot()
{
    // weston-screenshooter asks the compositor (started with --debug) for the whole output
    // and writes wayland-screenshot-<time>.png into its working folder.
    const QString shots = m_work.filePath(QStringLiteral("shots"));
    QVERIFY(QDir().mkpath(shots));
    QProcess shooter;
    shooter.setProcessEnvironment(environment());
    shooter.setWorkingDirectory(shots);
    shooter.setProcessChannelMode(QProcess::MergedChannels);
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    QVERIFY(shooter.waitForFinished(30000));
    const QStringList taken = QDir(shots).entryList({QStringLiteral("*.png")}, QDir::Files);
    QVERIFY2(taken.size() == 1, qPrintable(QString::fromLocal8Bit(shooter.readAll())));

    const QImage image =
        QImage(shots + QLatin1Char('/') + taken.first()).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!image.isNull());
    // Plumo's light window on weston's dark background: at least half of its 396 x 371
    // pixels are light.
    qsizetype light = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            light += qRed(line[x]) >= 200 && qGreen(line[x]) >= 200 && qBlue(line[x]) >= 200;
    }
    QVERIFY2(light >= 396 * 371 / 2, qPrintable(QStringLiteral("%1 light pixels").arg(light)));

    const QString kept = QStringLiteral(PLUMO_SCREENSHOT);
    QFile::remove(kept);
    QVERIFY(QFile::copy(shots + QLatin1Char('/') + taken.first(), kept));
    qInfo("Screenshot of Plumo under weston: %s", qPrintable(kept));
}

QTEST_GUILESS_MAIN(TestWaylandE2E)
#include "TestWaylandE2E.moc"
