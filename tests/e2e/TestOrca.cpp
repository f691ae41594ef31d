#include "AtSpi.h"
#include "EndToEnd.h"
#include "VirtualDisplay.h"
#include "tests/support/Files.h"
#include "tests/support/Unprivileged.h"

#include <QDBusArgument>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The real Plumo under Debian's Orca screen reader, on a virtual display with a window
// manager, driven with xdotool's keys and clicks as a user's keyboard and mouse drive it.
// What Orca says is read from its own debug output, the lines it hands to speech.
//
// Orca refuses a second instance for one user, so as root the case runs as a user of its
// own, with a home, a session bus and a speech server of its own; the speech server's espeak-ng
// module writes to libao's null driver, as there is no sound card.
class TestOrca : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void speaksWhatAUserNeeds();

private:
    bool xdotool(const QStringList& arguments) const;
    bool keys(const QString& keys) const { return xdotool({QStringLiteral("key"), keys}); }
    bool type(const QString& text) const
    {
        return xdotool(
            {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), text});
    }
    // The first object of that role and name in Plumo's tree, once it is there.
    AtSpiRef object(const QString& role, const QString& name) const;
    // Clicks the middle of the object, as a user does to put the focus there.
    bool clickOn(const AtSpiRef& ref) const;
    bool focused(const AtSpiRef& ref) const;
    // Waits until the tape's last line is `line`.
    bool tapeEndsWith(const QString& line) const;
    QStringList spokenLines(const QString& debugFile) const;

    QProcessEnvironment m_env;
    AtSpiSession m_atSpi;
    AtSpiRef m_plumo;
};

void TestOrca::initTestCase()
{
    for (const char* tool :
         {"orca", "speech-dispatcher", "openbox", "Xvfb", "xdotool", "dbus-daemon"})
        QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(), tool);
}

bool TestOrca::xdotool(const QStringList& arguments) const
{
    QProcess tool;
    tool.setProcessEnvironment(m_env);
    tool.start(QStringLiteral("xdotool"), arguments);
    return tool.waitForFinished(30000) && tool.exitCode() == 0;
}

AtSpiRef TestOrca::object(const QString& role, const QString& name) const
{
    AtSpiRef found;
    waitFor([&] { return m_atSpi.find(m_plumo, role, name, &found); }, 20000);
    return found;
}

bool TestOrca::clickOn(const AtSpiRef& ref) const
{
    const QDBusMessage reply = m_atSpi.call(ref, QStringLiteral("org.a11y.atspi.Component"),
                                            QStringLiteral("GetExtents"), {quint32(0)});
    if (reply.arguments().isEmpty())
        return false;
    int x = 0, y = 0, width = 0, height = 0;
    const auto extents = reply.arguments().first().value<QDBusArgument>();
    extents.beginStructure();
    extents >> x >> y >> width >> height;
    extents.endStructure();
    return width > 0 && height > 0 &&
           xdotool({QStringLiteral("mousemove"), QString::number(x + width / 2),
                    QString::number(y + height / 2)}) &&
           xdotool({QStringLiteral("click"), QStringLiteral("1")});
}

bool TestOrca::focused(const AtSpiRef& ref) const
{
    const QDBusMessage reply =
        m_atSpi.call(ref, QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetState"));
    QList<quint32> states;
    if (!reply.arguments().isEmpty())
        reply.arguments().first().value<QDBusArgument>() >> states;
    constexpr int focusedState = 12; // ATSPI_STATE_FOCUSED
    return !states.isEmpty() && (states.first() & (1u << focusedState)) != 0;
}

bool TestOrca::tapeEndsWith(const QString& line) const
{
    const AtSpiRef tape = object(QStringLiteral("text"), QStringLiteral("Tape"));
    if (waitFor([&] { return m_atSpi.text(tape).trimmed().endsWith(line); }, 20000))
        return true;
    qWarning("The tape holds: %s", qPrintable(m_atSpi.text(tape)));
    return false;
}

QStringList TestOrca::spokenLines(const QString& debugFile) const
{
    // SPEECH OUTPUT: 'what is said'{'established': False}
    static const QRegularExpression said(QStringLiteral("SPEECH OUTPUT: '(.*)'\\s*[\\[{]"));
    QStringList spoken;
    for (const QString& line : QString::fromUtf8(PlumoTest::contentOf(debugFile)).split(u'\n')) {
        const QRegularExpressionMatch match = said.match(line);
        if (match.hasMatch())
            spoken.append(match.captured(1).trimmed());
    }
    return spoken;
}

void TestOrca::speaksWhatAUserNeeds()
{
    if (PlumoTest::rerunAsUser("plumo-orca-test"))
        return;
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString home = work.filePath(QStringLiteral("home"));
    const QString runtime = work.filePath(QStringLiteral("run"));
    QVERIFY(QDir().mkpath(home + QStringLiteral("/.config/speech-dispatcher")));
    QVERIFY(QDir().mkpath(runtime));
    QVERIFY(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(PlumoTest::store(home + QStringLiteral("/.libao"), "default_driver=null\n"));
    QVERIFY(PlumoTest::store(home + QStringLiteral("/.config/speech-dispatcher/speechd.conf"),
                             "AudioOutputMethod \"libao\"\n"
                             "AddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"\n"
                             "DefaultModule espeak-ng\n"));

    VirtualDisplay xvfb;
    QString error;
    QVERIFY2(xvfb.start(&error), qPrintable(error));
    // The session bus, and the services it starts (the accessibility bus, the speech
    // server), take the environment of this process.
    const std::pair<const char*, QString> settings[] = {
        {"HOME", home},
        {"XDG_RUNTIME_DIR", runtime},
        {"XDG_CONFIG_HOME", home + QStringLiteral("/.config")},
        {"XDG_DATA_HOME", home + QStringLiteral("/.local/share")},
        {"XDG_CACHE_HOME", home + QStringLiteral("/.cache")},
        {"DISPLAY", xvfb.name()},
        {"LC_ALL", QStringLiteral("C.UTF-8")},
    };
    for (const auto& [name, value] : settings)
        qputenv(name, value.toLocal8Bit());
    qunsetenv("QT_QPA_PLATFORM");
    qunsetenv("WAYLAND_DISPLAY");
    const QString busError = m_atSpi.start();
    QVERIFY2(busError.isEmpty(), qPrintable(busError));
    m_env = QProcessEnvironment::systemEnvironment();
    m_env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_atSpi.sessionAddress());

    // Whatever the outcome, the programs end with the case.
    struct Stopped
    {
        QProcess process;
        ~Stopped() { stopProcess(process); }
    };
    Stopped windowManagerRun, orcaRun, plumoRun;
    QProcess& windowManager = windowManagerRun.process;
    windowManager.setProcessEnvironment(m_env);
    windowManager.start(QStringLiteral("openbox"), {});
    QVERIFY(windowManager.waitForStarted());

    const QString debugFile = work.filePath(QStringLiteral("orca.debug"));
    QProcess& orca = orcaRun.process;
    orca.setProcessEnvironment(m_env);
    orca.setProcessChannelMode(QProcess::MergedChannels);
    orca.start(QStringLiteral("orca"), {QStringLiteral("--debug-file=") + debugFile});
    QVERIFY(orca.waitForStarted());
    // Orca's debug output is buffered: the first block comes once it has started.
    QVERIFY2(waitFor([&] { return QFileInfo(debugFile).size() > 0; }, 60000),
             orca.readAll().constData());
    QTest::qWait(3000); // its start-up greeting

    const QString folder = work.filePath(QStringLiteral("plumo"));
    QVERIFY(installProgram(QStringLiteral(PLUMO_BIN_DIR), folder, 'B'));
    QProcess& plumo = plumoRun.process;
    QProcessEnvironment plumoEnv = m_env;
    plumoEnv.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    plumo.setProcessEnvironment(plumoEnv);
    plumo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    plumo.start(folder + QStringLiteral("/Plumo"), {});
    QVERIFY(plumo.waitForStarted());
    QVERIFY2(waitFor([&] { return m_atSpi.application(QStringLiteral("Plumo"), &m_plumo); }, 30000),
             "Plumo did not appear on the accessibility bus");
    QVERIFY(waitFor(
        [&] {
            return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                            QStringLiteral("--name"), QStringLiteral("Sorvane")});
        },
        30000));
    QTest::qWait(2000);

    // The calculator: results by Return, the same line twice, a result message, the "=" key
    // pressed from the keyboard and with the mouse.
    QVERIFY(keys(QStringLiteral("ctrl+Tab")));
    const AtSpiRef entry = object(QStringLiteral("text"), QStringLiteral("Entry line"));
    QVERIFY(!entry.service.isEmpty());
    QVERIFY2(waitFor([&] { return focused(entry); }, 20000), "no entry line after Ctrl+Tab");
    for (const auto& [typed, line] : {std::pair{"2+3", "2+3=5"}, std::pair{"2+3", "2+3=5"},
                                      std::pair{"1/0", "1/0=ERREUR division par 0"}}) {
        QVERIFY(type(QString::fromLatin1(typed)));
        QVERIFY(keys(QStringLiteral("Return")));
        QVERIFY2(tapeEndsWith(QString::fromLatin1(line)), line);
        QTest::qWait(800);
    }
    const AtSpiRef equals = object(QStringLiteral("push button"), QStringLiteral("="));
    QVERIFY(type(QStringLiteral("6*7")));
    for (int i = 0; i < 23; ++i)
        QVERIFY(keys(QStringLiteral("Tab")));
    QVERIFY(waitFor([&] { return focused(equals); }, 20000));
    QTest::qWait(800);
    // Held as a finger holds it: a key pressed and let go in the same instant can reach the
    // key in the wrong order through Qt's accessibility bridge.
    QVERIFY(xdotool({QStringLiteral("keydown"), QStringLiteral("space")}));
    QTest::qWait(150);
    QVERIFY(xdotool({QStringLiteral("keyup"), QStringLiteral("space")}));
    QVERIFY(tapeEndsWith(QStringLiteral("6*7=42")));
    QTest::qWait(800);
    QVERIFY(clickOn(entry));
    QVERIFY(waitFor([&] { return focused(entry); }, 20000));
    QTest::qWait(800);
    QVERIFY(type(QStringLiteral("9-4")));
    QVERIFY(clickOn(equals));
    QVERIFY(tapeEndsWith(QStringLiteral("9-4=5")));
    QTest::qWait(800);

    // The converter: one keyboard choice is one conversion, and the amount is spoken.
    QVERIFY(keys(QStringLiteral("ctrl+Tab")));
    const AtSpiRef amount = object(QStringLiteral("text"), QStringLiteral("Amount"));
    // The lists are named by their labels, which Orca reads through the relation; the
    // currency list comes first.
    QList<AtSpiRef> lists;
    QVERIFY(waitFor(
        [&] {
            lists.clear();
            for (const AtSpiRef& control : m_atSpi.children(m_atSpi.parent(amount)))
                if (m_atSpi.roleName(control) == u"combo box")
                    lists.append(control);
            return lists.size() == 2;
        },
        20000));
    const AtSpiRef currencies = lists[0], units = lists[1];
    QVERIFY(!amount.service.isEmpty());
    QTest::qWait(1500);
    const auto choose = [&](const AtSpiRef& list, int downs, const QString& result) {
        QVERIFY(clickOn(amount));
        QVERIFY(waitFor([&] { return focused(amount); }, 20000));
        QVERIFY(keys(QStringLiteral("ctrl+a")));
        QVERIFY(type(QStringLiteral("100")));
        QVERIFY(waitFor([&] { return m_atSpi.text(amount) == u"100"; }, 20000));
        QVERIFY(clickOn(list));
        QTest::qWait(800);
        QVERIFY(keys(QStringLiteral("alt+Down")));
        QTest::qWait(800);
        for (int i = 0; i < downs; ++i) {
            QVERIFY(keys(QStringLiteral("Down")));
            QTest::qWait(150);
        }
        QTest::qWait(800);
        QVERIFY(keys(QStringLiteral("Return")));
        QVERIFY2(waitFor([&] { return m_atSpi.text(amount) != u"100"; }, 20000), "no conversion");
        QTest::qWait(2000); // a second conversion would come with the key delivered again
        QCOMPARE(m_atSpi.text(amount), result);
    };
    choose(units, 6, QStringLiteral("212")); // Km To Miles, ..., °C to °F
    if (QTest::currentTestFailed())
        return;
    choose(currencies, 19, QStringLiteral("655.96")); // £ to €, ..., € to F
    if (QTest::currentTestFailed())
        return;

    // The settings page: past the fifteen rate boxes, Tab enters the named group of
    // languages at the one that is chosen.
    QVERIFY(keys(QStringLiteral("ctrl+Tab")));
    QTest::qWait(1500);
    for (int i = 0; i < 15; ++i) {
        QVERIFY(keys(QStringLiteral("Tab")));
        QTest::qWait(150);
    }
    QTest::qWait(5000); // Orca speaks what came last

    QVERIFY2(orca.state() == QProcess::Running, qPrintable(QStringLiteral("Orca ended early: ") +
                                                           QString::fromLocal8Bit(orca.readAll())));
    stopProcess(plumo);
    stopProcess(orca); // Orca writes out its debug file as it ends
    stopProcess(windowManager);

    // In the order things happened, each heard at least once.
    const QStringList spoken = spokenLines(debugFile);
    QVERIFY2(!spoken.isEmpty(), "Orca said nothing");
    const QStringList expected{
        QStringLiteral("Calculator panel."),
        QStringLiteral("2+3=5"),
        QStringLiteral("2+3=5"),
        QStringLiteral("1/0=ERREUR division par 0"),
        QStringLiteral("6*7=42"),
        QStringLiteral("9-4=5"),
        QStringLiteral("Converter Pro panel."),
        QStringLiteral("212"),
        QStringLiteral("655.96"),
        QStringLiteral("Option panel."),
        QStringLiteral("Language panel."),
        QStringLiteral("English."),
        QStringLiteral("selected radio button"),
    };
    qsizetype from = 0;
    for (const QString& said : expected) {
        const qsizetype at = spoken.indexOf(said, from);
        QVERIFY2(at >= 0,
                 qPrintable(QStringLiteral("Orca did not say \"%1\" after \"%2\"; it said: %3")
                                .arg(said, from > 0 ? spoken[from - 1] : QString(),
                                     spoken.mid(from).join(QStringLiteral(" | ")))));
        from = at + 1;
    }
    for (const char* twice : {"413.6", "4302.82"})
        QVERIFY2(!spoken.contains(QLatin1String(twice)), twice);
}

QTEST_GUILESS_MAIN(TestOrca)
#include "TestOrca.moc"
