#include "tests/support/LockHolder.h"
#include "tests/support/Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sys/resource.h>

class TestTrelkIni : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_path;

    struct Run
    {
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
    };

    Run run(const QStringList& arguments, rlim_t fileSizeLimit = RLIM_INFINITY)
    {
        QProcess process;
        process.setChildProcessModifier([fileSizeLimit] {
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
        process.start(QStringLiteral(TRELK_INI), arguments);
        Run result;
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
            return result;
        result.exitCode = process.exitCode();
        result.out = process.readAllStandardOutput();
        result.err = process.readAllStandardError();
        return result;
    }

    QByteArray stored()
    {
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("Money.ini"));
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Money]\r\nYen = 130 \r\nNote=1\xe2\x82\xac\r\n");
    }

    void read_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("out");
        QTest::newRow("value") << "yen" << QByteArray("130\n");
        QTest::newRow("bytes as stored") << "Note" << QByteArray("1\xe2\x82\xac\n");
        QTest::newRow("missing key") << "Euro" << QByteArray("\n");
    }

    void read()
    {
        QFETCH(QString, key);
        QFETCH(QByteArray, out);
        const Run result = run({"read", m_path, "MONEY", key});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, out);
        QCOMPARE(result.err, QByteArray());
    }

    void write()
    {
        const Run result = run({"write", m_path, "Money", "Yen", "131"});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.err, QByteArray());
        QCOMPARE(stored(), QByteArray("[Money]\r\nYen=131\r\nNote=1\xe2\x82\xac\r\n"));
        QCOMPARE(run({"read", m_path, "Money", "Yen"}).out, QByteArray("131\n"));
    }

    void failedWrite_data()
    {
        QTest::addColumn<QString>("file"); // "" for the test's Money.ini
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("message");
        const QStringList yen{"Money", "Yen", "131"};
        QTest::newRow("line break in value")
            << ""
            << "" << QStringList{"Money", "Yen", "1\n[X]"} << QByteArray("line break");
        QTest::newRow("empty key")
            << ""
            << "" << QStringList{"Money", "", "1"} << QByteArray("key name is empty");
        QTest::newRow("read-only file") << ""
                                        << "read-only" << yen << QByteArray("Permission denied");
        QTest::newRow("file-size limit") << ""
                                         << "size limit" << yen << QByteArray("too large");
        QTest::newRow("lock held by another program")
            << ""
            << "busy" << yen << QByteArray("another program is writing it");
        QTest::newRow("empty file name") << "empty"
                                         << "" << yen << QByteArray("No settings file");
        QTest::newRow("folder only") << "folder"
                                     << "" << yen << QByteArray("names a folder");
    }

    void failedWrite()
    {
        QFETCH(QString, file);
        QFETCH(QString, fault);
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, message);
        if (fault == u"read-only" && PlumoTest::rerunUnprivileged())
            return;
        const QString target = file == u"empty"    ? QString()
                               : file == u"folder" ? m_dir.path() + u'/'
                                                   : m_path;
        std::unique_ptr<PlumoTest::LockHolder> holder;
        if (fault == u"busy") {
            holder = std::make_unique<PlumoTest::LockHolder>(
                m_dir.filePath(QStringLiteral(".Money.ini.lock")));
            QVERIFY(holder->isHolding());
        }
        const QByteArray before = stored();
        const QStringList entries = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden);
        if (fault == u"read-only")
            QVERIFY(QFile::setPermissions(m_path, QFile::ReadOwner));
        const Run result = run(QStringList{"write", target} + arguments,
                               fault == u"size limit" ? 16 : RLIM_INFINITY);
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.startsWith("trelk-ini: ") && result.err.contains(message),
                 result.err.constData());
        if (!target.isEmpty() && !result.err.contains(QFile::encodeName(m_path)))
            QVERIFY2(result.err.contains(QFile::encodeName(target)), result.err.constData());
        QVERIFY2(!result.err.contains(".lock"), result.err.constData());
        QCOMPARE(stored(), before);
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden), entries);
        QVERIFY(!QFileInfo::exists(QStringLiteral("/..lock")));
    }

    void writeUnderAFile()
    {
        const Run result = run({"write", m_path + "/Money.ini", "Money", "Yen", "1"});
        QCOMPARE(result.exitCode, 1);
        QVERIFY(!result.err.isEmpty());
    }

    void usage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("nothing") << QStringList{} << QByteArray("no command given");
        QTest::newRow("unknown command")
            << QStringList{"delete", "f", "s", "k"} << QByteArray("unknown command \"delete\"");
        QTest::newRow("unknown option")
            << QStringList{"--force"} << QByteArray("unknown option \"--force\"");
        QTest::newRow("read with a value")
            << QStringList{"read", "f", "s", "k", "v"} << QByteArray("unexpected argument \"v\"");
        QTest::newRow("write without a value")
            << QStringList{"write", "f", "s", "k"} << QByteArray("write needs FILE, SECTION");
        QTest::newRow("help with more")
            << QStringList{"--help", "x"} << QByteArray("unknown option \"--help\"");
    }

    void usage()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, message);
        const Run result = run(arguments);
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.startsWith("trelk-ini: " + message), result.err.constData());
        QVERIFY(result.err.contains("\nusage: "));
        QCOMPARE(result.out, QByteArray());
    }

    void helpAndVersion()
    {
        const Run help = run({"--help"});
        QCOMPARE(help.exitCode, 0);
        QCOMPARE(help.err, QByteArray());
        for (const char* part : {"usage: ", "Options:", "--version", "Exit status:", "Example:"})
            QVERIFY2(help.out.contains(part), part);

        const Run version = run({"--version"});
        QCOMPARE(version.exitCode, 0);
        QCOMPARE(version.out, QByteArray("trelk-ini " PLUMO_VERSION "\n"));
    }
};

QTEST_GUILESS_MAIN(TestTrelkIni)
#include "TestTrelkIni.moc"
