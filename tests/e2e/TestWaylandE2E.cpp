#include "AtSpi.h"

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

// The AT-SPI signals received, one message each.
class SignalLog : public QObject
{
    Q_OBJECT
public:
    QList<QDBusMessage> received;

public slots:
    void receive(const QDBusMessage& message) { received.append(message); }
};

class TestWaylandE2E : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void titleAndApplicationId();
    void keysThroughAccessibility_data();
    void keysThroughAccessibility();
    void resultAnnouncedOnBus();
    void languageButtonsInANamedPanel();
    void screenshot();

private:
    // Shows the calculator page and finds its entry line and tape.
    void openCalculator();
    // Presses the keys of that name one after another.
    void pressKeys(const QStringList& names);
    QProcessEnvironment environment() const;
    QString waylandLog() const;
    // A calculator key by its caption, found once.
    bool key(const QString& caption, AtSpiRef* found);

    QTemporaryDir m_work;
    QString m_runtime;
    QString m_socket;
    AtSpiSession m_atSpi;
    QProcess m_weston;
    QProcess m_plumo;
    AtSpiRef m_application;
    AtSpiRef m_entry;
    AtSpiRef m_tape;
    QHash<QString, AtSpiRef> m_keys;
    SignalLog m_descriptionChanges;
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
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_atSpi.sessionAddress());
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

    m_runtime = m_work.filePath(QStringLiteral("runtime"));
    QVERIFY(QDir().mkpath(m_runtime));
    QVERIFY(
        QFile::setPermissions(m_runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    m_socket = QStringLiteral("plumo-test-%1").arg(QCoreApplication::applicationPid());

    // A session bus of our own with the accessibility bus, which Qt waits for before it
    // offers Plumo's widgets.
    const QString busError = m_atSpi.start();
    QVERIFY2(busError.isEmpty(), qPrintable(busError));
    // Listening as a screen reader does, before Plumo starts, so that Plumo sends these
    // events from its start.
    const QString registerError =
        m_atSpi.registerEvent(QStringLiteral("object:property-change:accessible-description"));
    QVERIFY2(registerError.isEmpty(), qPrintable(registerError));
    QVERIFY(m_atSpi.listen(QStringLiteral("org.a11y.atspi.Event.Object"),
                           QStringLiteral("PropertyChange"), &m_descriptionChanges,
                           SLOT(receive(QDBusMessage))));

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
    const bool registered =
        m_atSpi.waitForApplication(QStringLiteral("Plumo"), m_plumo, &m_application, false);
    QVERIFY2(m_plumo.state() == QProcess::Running, qPrintable(waylandLog().right(2000)));
    QVERIFY2(registered, "Plumo did not appear on the accessibility bus");
}

void TestWaylandE2E::cleanupTestCase()
{
    stopProcess(m_plumo);
    stopProcess(m_weston);
    m_atSpi.stop();
}

bool TestWaylandE2E::key(const QString& caption, AtSpiRef* found)
{
    if (!m_keys.contains(caption)) {
        AtSpiRef button;
        if (!m_atSpi.find(m_application, QStringLiteral("push button"), caption, &button))
            return false;
        m_keys.insert(caption, button);
    }
    *found = m_keys.value(caption);
    return true;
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
    openCalculator();
    if (QTest::currentTestFailed())
        return;

    QString typed;
    for (const QChar key : keys) {
        AtSpiRef button;
        QVERIFY2(this->key(key, &button), qPrintable(QStringLiteral("no key \"%1\"").arg(key)));
        QVERIFY(m_atSpi.press(button));
        typed += key;
        QVERIFY2(waitFor([&] { return m_atSpi.text(m_entry) == typed; }, 10000),
                 qPrintable(QStringLiteral("the entry line reads \"%1\" after the keys \"%2\"")
                                .arg(m_atSpi.text(m_entry), typed)));
    }
    AtSpiRef equals;
    QVERIFY2(key(QStringLiteral("="), &equals), "no key \"=\"");
    QVERIFY(m_atSpi.press(equals));
    const auto lastLine = [this] {
        const QStringList lines = m_atSpi.text(m_tape).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return lines.isEmpty() ? QString() : lines.last().trimmed();
    };
    QVERIFY2(waitFor([&] { return lastLine() == tapeLine; }, 10000),
             qPrintable(QStringLiteral("the tape ends with \"%1\"").arg(lastLine())));
    QCOMPARE(m_atSpi.text(m_entry), QString());
}

void TestWaylandE2E::openCalculator()
{
    if (m_tape.service.isEmpty()) {
        AtSpiRef page;
        QVERIFY2(m_atSpi.find(m_application, QStringLiteral("page tab"),
                              QStringLiteral("Calculator"), &page),
                 "no \"Calculator\" page tab");
        QVERIFY(m_atSpi.press(page));
        QVERIFY2(m_atSpi.find(m_application, QStringLiteral("text"), QStringLiteral("Entry line"),
                              &m_entry),
                 "no entry line");
        QVERIFY2(
            m_atSpi.find(m_application, QStringLiteral("text"), QStringLiteral("Tape"), &m_tape),
            "no tape");
    }
}

void TestWaylandE2E::pressKeys(const QStringList& names)
{
    for (const QString& name : names) {
        AtSpiRef button;
        QVERIFY2(key(name, &button), qPrintable(QStringLiteral("no key \"%1\"").arg(name)));
        QVERIFY(m_atSpi.press(button));
    }
}

void TestWaylandE2E::resultAnnouncedOnBus()
{
    openCalculator();
    if (QTest::currentTestFailed())
        return;
    const QString accessible = QStringLiteral("org.a11y.atspi.Accessible");
    // The same line twice is told twice. The keys are found by the names they are read by.
    const QList<std::pair<QStringList, QString>> sums{
        {{"6", "Multiply", "7"}, "6*7=42"},
        {{"6", "Multiply", "7"}, "6*7=42"},
        {{"8", "Divide", "2", "-", "1"}, "8/2-1=3"},
    };
    for (const auto& [keys, line] : sums) {
        pressKeys(keys);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(waitFor([&] { return !m_atSpi.text(m_entry).isEmpty(); }, 10000),
                 "the keys reached no entry line");
        m_descriptionChanges.received.clear();
        pressKeys({QStringLiteral("=")});
        const auto toldOfEntry = [&] {
            for (const QDBusMessage& message : m_descriptionChanges.received)
                if (message.service() == m_entry.service && message.path() == m_entry.path.path() &&
                    message.arguments().value(0).toString() ==
                        QLatin1String("accessible-description"))
                    return true;
            return false;
        };
        // The keys act a moment after they are pressed, so a change told late for an earlier
        // line may arrive after the list was cleared: wait for this line's description too.
        // Copied: clang 14 cannot capture a structured binding in a lambda.
        const QString expected = line;
        const auto describes = [&] {
            return m_atSpi.property(m_entry, accessible, QStringLiteral("Description"))
                       .toString() == expected;
        };
        QVERIFY2(waitFor([&] { return toldOfEntry() && describes(); }, 10000),
                 qPrintable(QStringLiteral("no change of the entry line's description on the "
                                           "bus for \"%1\"")
                                .arg(line)));
        QCOMPARE(m_atSpi.text(m_entry), QString());
    }
    QCOMPARE(m_atSpi.name(m_entry), QStringLiteral("Entry line"));
    QCOMPARE(m_atSpi.name(m_tape), QStringLiteral("Tape"));
}

// Orca speaks the name of a panel as the focus moves into it from outside; a filler it
// passes over.
void TestWaylandE2E::languageButtonsInANamedPanel()
{
    AtSpiRef group;
    QVERIFY2(
        m_atSpi.find(m_application, QStringLiteral("panel"), QStringLiteral("Language"), &group),
        "no panel named \"Language\"");
    QStringList roles;
    for (const AtSpiRef& child : m_atSpi.children(group))
        roles << m_atSpi.roleName(child);
    QCOMPARE(roles, QStringList(7, QStringLiteral("radio button")));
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
