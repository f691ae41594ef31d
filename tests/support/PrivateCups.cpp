/*
 * Runs a separate cupsd in a temporary folder and drives it with the CUPS command-line tools. The
 * constructor points CUPS_SERVER at a socket in that folder, and since child processes inherit the
 * environment, lpstat and lpadmin talk to this daemon instead of the system's. start() writes the
 * configuration, launches the daemon and polls until it answers; after that addQueue() creates
 * queues and removeQueues() deletes the ones it noted. The destructor ends the daemon and puts the
 * variable back.
 */
#include "tests/support/PrivateCups.h"

#include "tests/support/Files.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <csignal>
#include <sys/prctl.h>

namespace PlumoTest {

namespace {

// Administration programs such as cupsd are often installed in the sbin folders, which a normal
// user's PATH may leave out, so those are searched second. The result is empty when neither search
// finds the program.
QString program(const QString& name)
{
    QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(
            name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    return path;
}

// A driver that hands a PDF document to `filter`, whose output goes to the device.
QByteArray driver(const QString& filter)
{
    // The cupsFilter line gives the source type, a relative cost of 0 and the program to run. Page
    // measures are in points: on A4, 595 by 842, the imageable area from 18 18 to 577 824 leaves a
    // margin of 18 on each side.
    return QByteArrayLiteral("*PPD-Adobe: \"4.3\"\n"
                             "*FormatVersion: \"4.3\"\n"
                             "*FileVersion: \"1.0\"\n"
                             "*LanguageVersion: English\n"
                             "*LanguageEncoding: ISOLatin1\n"
                             "*PCFileName: \"PLUMO.PPD\"\n"
                             "*Manufacturer: \"Plumo\"\n"
                             "*Product: \"(Test queue)\"\n"
                             "*ModelName: \"Plumo test queue\"\n"
                             "*ShortNickName: \"Plumo test queue\"\n"
                             "*NickName: \"Plumo test queue\"\n"
                             "*PSVersion: \"(3010.000) 0\"\n"
                             "*LanguageLevel: \"3\"\n"
                             "*ColorDevice: False\n"
                             "*DefaultColorSpace: Gray\n"
                             "*FileSystem: False\n"
                             "*Throughput: \"1\"\n"
                             "*LandscapeOrientation: Plus90\n"
                             "*TTRasterizer: Type42\n"
                             "*cupsFilter: \"application/pdf 0 ") +
           QFile::encodeName(filter) +
           QByteArrayLiteral("\"\n"
                             "*OpenUI *PageSize: PickOne\n"
                             "*OrderDependency: 10 AnySetup *PageSize\n"
                             "*DefaultPageSize: A4\n"
                             "*PageSize A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
                             "*CloseUI: *PageSize\n"
                             "*DefaultImageableArea: A4\n"
                             "*ImageableArea A4/A4: \"18 18 577 824\"\n"
                             "*DefaultPaperDimension: A4\n"
                             "*PaperDimension A4/A4: \"595 842\"\n");
}

} // namespace

PrivateCups::PrivateCups() : m_server(qgetenv("CUPS_SERVER"))
{
    // The initialiser has saved the old value by now. CUPS takes a server name that starts with a
    // slash as a local socket.
    qputenv("CUPS_SERVER", QFile::encodeName(m_dir.filePath(QStringLiteral("cups.sock"))));
}

PrivateCups::~PrivateCups()
{
    if (m_cupsd.state() != QProcess::NotRunning) {
        // cupsd gets up to 30 seconds to shut down in order before it is killed.
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(30000))
            m_cupsd.kill();
        // Returns at once when terminate() was enough; after kill() it waits for the process to
        // end before the members are destroyed.
        m_cupsd.waitForFinished(30000);
    }
    // Null means that the variable was unset at construction, so it is removed again instead of
    // being left behind empty.
    if (m_server.isNull())
        qunsetenv("CUPS_SERVER");
    else
        qputenv("CUPS_SERVER", m_server);
}

// Calling this again while cupsd runs succeeds without a restart. `error` is written without a
// null check, so it must point to a string; success leaves it untouched.
bool PrivateCups::start(QString* error)
{
    if (m_cupsd.state() == QProcess::Running)
        return true;
    if (!m_dir.isValid()) {
        *error = QStringLiteral("no temporary folder: ") + m_dir.errorString();
        return false;
    }
    const QString cupsd = program(QStringLiteral("cupsd"));
    if (cupsd.isEmpty()) {
        *error = QStringLiteral("cupsd is not installed");
        return false;
    }
    const QDir dir(m_dir.path());
    // Making spool/temp makes spool as well, which serves as RequestRoot below.
    for (const char* folder : {"spool/temp", "log", "cache", "state"})
        dir.mkpath(QString::fromLatin1(folder));
    // Run as root, cupsd runs filters and backends as the user lp, who must reach the spool.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                          QFile::ExeOther);
    const QByteArray root = QFile::encodeName(dir.path());
    // Reading back what the constructor set keeps the Listen line and the client tools on the same
    // socket.
    const QByteArray server = qgetenv("CUPS_SERVER");
    // No Listen but the socket: nothing of it is on the network. Every operation is open to
    // every local user, so that the tests need no password for lpadmin.
    const QByteArray config = "Listen " + server +
                              "\n"
                              "Browsing Off\n"
                              "LogLevel info\n"
                              "PreserveJobHistory Yes\n"
                              "<Policy default>\n"
                              "<Limit All>\n"
                              "Order Allow,Deny\n"
                              "Allow all\n"
                              "</Limit>\n"
                              "</Policy>\n";
    // FileDevice allows queues whose device is a file: URI, which cupsd otherwise refuses. The
    // other lines keep state, cache, spool and logs in the temporary folder, apart from those of a
    // system daemon.
    const QByteArray files = "FileDevice Yes\n"
                             "ServerRoot " +
                             root + "\nStateDir " + root + "/state\nCacheDir " + root +
                             "/cache\nRequestRoot " + root + "/spool\nTempDir " + root +
                             "/spool/temp\nAccessLog " + root + "/log/access_log\nErrorLog " +
                             root + "/log/error_log\nPageLog " + root + "/log/page_log\n";
    if (!store(dir.filePath(QStringLiteral("cupsd.conf")), config) ||
        !store(dir.filePath(QStringLiteral("cups-files.conf")), files)) {
        *error = QStringLiteral("cannot write the configuration in ") + dir.path();
        return false;
    }
    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    // Runs in the child between fork and exec. The kernel then sends cupsd SIGTERM when the thread
    // that started it ends, so a test program that crashes before the destructor runs leaves no
    // daemon behind.
    m_cupsd.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // With -f cupsd stays in the foreground; if it detached itself, m_cupsd would no longer follow
    // the real daemon and could not stop it.
    m_cupsd.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"),
                          dir.filePath(QStringLiteral("cupsd.conf")), QStringLiteral("-s"),
                          dir.filePath(QStringLiteral("cups-files.conf"))});
    if (!m_cupsd.waitForStarted(30000)) {
        *error = QStringLiteral("cupsd did not start: ") + m_cupsd.errorString();
        return false;
    }
    // Ready once it answers on its socket. lpstat -r ends with 0 either way and says which.
    const QDeadlineTimer deadline(60000);
    const auto answers = [] {
        QProcess lpstat;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The reply is compared with an English text, so lpstat must not translate it.
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        lpstat.setProcessEnvironment(environment);
        lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-r")});
        return lpstat.waitForFinished(60000) &&
               lpstat.readAllStandardOutput().trimmed() == "scheduler is running";
    };
    // The deadline is looked at only between polls, and one poll may itself take 60 seconds, so a
    // poll begun just before the deadline can stretch the wait to almost 120 seconds.
    while (!answers()) {
        if (m_cupsd.state() != QProcess::Running || deadline.hasExpired()) {
            *error = QStringLiteral("cupsd does not answer: ") +
                     QString::fromLocal8Bit(m_cupsd.readAll()) + logTail();
            return false;
        }
        QThread::msleep(50);
    }
    return true;
}

int PrivateCups::run(const QString& tool, const QStringList& arguments, QString* output) const
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QString path = program(tool);
    // When the search found nothing, the bare name is still tried, so that QProcess supplies the
    // error text.
    process.start(path.isEmpty() ? tool : path, arguments);
    // This is also false when the tool could not be started, so a failed start, a timeout and,
    // further down, a crash all give -1, which no normal exit code equals.
    if (!process.waitForFinished(60000)) {
        if (output)
            *output = tool + QStringLiteral(" did not end: ") + process.errorString();
        return -1;
    }
    if (output)
        *output = QString::fromLocal8Bit(process.readAll()).trimmed();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

bool PrivateCups::addQueue(const QString& name, const QString& deviceUri, const QString& filter,
                           const QStringList& options, QString* error)
{
    // The place of -E matters: after -p it enables the queue and lets it accept jobs, while before
    // -p lpadmin would read it as a request for encryption.
    QStringList arguments{QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                          deviceUri};
    if (!filter.isEmpty()) {
        // Named after the queue, so that queues with different filters do not overwrite each
        // other's driver.
        const QString ppd = m_dir.filePath(name + QStringLiteral(".ppd"));
        if (!store(ppd, driver(filter))) {
            *error = QStringLiteral("cannot write ") + ppd;
            return false;
        }
        arguments << QStringLiteral("-P") << ppd;
    }
    for (const QString& option : options)
        arguments << QStringLiteral("-o") << option;
    QString output;
    if (run(QStringLiteral("lpadmin"), arguments, &output) == 0) {
        // lpadmin -p also changes a queue that exists already, so the same name may come twice; it
        // is noted once and removed once.
        if (!m_queues.contains(name))
            m_queues << name;
        return true;
    }
    *error = QStringLiteral("lpadmin ") + arguments.join(u' ') + QStringLiteral(": ") + output;
    return false;
}

void PrivateCups::removeQueues()
{
    // Exit codes are not looked at, so a queue that lpadmin could not delete is forgotten too.
    for (const QString& name : std::as_const(m_queues))
        run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name});
    m_queues.clear();
}

QString PrivateCups::logTail() const
{
    // Keeps the last 4000 bytes, so the first line may be cut short; the text is empty when there
    // is no log yet.
    return QString::fromLocal8Bit(
        contentOf(m_dir.filePath(QStringLiteral("log/error_log"))).right(4000));
}

} // namespace PlumoTest
