#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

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

    Run run(const QStringList& arguments)
    {
        QProcess process;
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
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("line break in value") << QStringList{"Money", "Yen", "1\n[X]"};
        QTest::newRow("empty key") << QStringList{"Money", "", "1"};
    }

    void failedWrite()
    {
        QFETCH(QStringList, arguments);
        const QByteArray before = stored();
        const Run result = run(QStringList{"write", m_path} + arguments);
        QCOMPARE(result.exitCode, 1);
        QVERIFY(result.err.startsWith("trelk-ini: "));
        QCOMPARE(stored(), before);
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
        QTest::newRow("nothing") << QStringList{};
        QTest::newRow("unknown command") << QStringList{"delete", "f", "s", "k"};
        QTest::newRow("read with a value") << QStringList{"read", "f", "s", "k", "v"};
        QTest::newRow("write without a value") << QStringList{"write", "f", "s", "k"};
    }

    void usage()
    {
        QFETCH(QStringList, arguments);
        const Run result = run(arguments);
        QCOMPARE(result.exitCode, 2);
        QVERIFY(result.err.startsWith("usage: "));
        QCOMPARE(result.out, QByteArray());
    }
};

QTEST_GUILESS_MAIN(TestTrelkIni)
#include "TestTrelkIni.moc"
