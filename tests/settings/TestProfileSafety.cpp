// Writers that crash, race each other or cannot write: the settings file must stay whole.
#include "settings/Profile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstdio>
#include <functional>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using Trelk::Profile;

namespace {

constexpr int SkipStatus = 77;

pid_t startChild(const std::function<int()>& body)
{
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(body());
    return pid;
}

// The child's exit status, or -1 when it did not exit by itself.
int waitForChild(pid_t pid)
{
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int inChild(const std::function<int()>& body)
{
    return waitForChild(startChild(body));
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool store(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

class TestProfileSafety : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_path;

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir(m_dir.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_dir.path()));
        m_path = m_dir.filePath(QStringLiteral("Money.ini"));
    }

    void cleanup()
    {
        // Let the temporary folder be removed after a test that locked it.
        ::chmod(QFile::encodeName(m_dir.path()).constData(), 0700);
    }

    void killedWriterLeavesOldOrNewFile()
    {
        const QByteArray a(200000, 'a');
        const QByteArray b(200000, 'b');
        QVERIFY(Profile::writeBytes(m_path, "S", "K", a));
        QVERIFY(store(m_dir.filePath(".Money.ini.bak"), "a user's own file"));
        const QByteArray withA = "[S]\r\nK=" + a + "\r\n";
        const QByteArray withB = "[S]\r\nK=" + b + "\r\n";

        std::mt19937 random(20261213);
        std::uniform_int_distribution<int> delay(0, 30000);
        for (int round = 0; round < 25; ++round) {
            const pid_t writer = startChild([&] {
                for (;;) {
                    if (!Profile::writeBytes(m_path, "S", "K", b) ||
                        !Profile::writeBytes(m_path, "S", "K", a))
                        return 1;
                }
            });
            QVERIFY(writer > 0);
            ::usleep(useconds_t(delay(random)));
            ::kill(writer, SIGKILL);
            QCOMPARE(waitForChild(writer), -1);
            const QByteArray content = contentOf(m_path);
            QVERIFY2(
                content == withA || content == withB,
                qPrintable(QStringLiteral("round %1: %2 bytes").arg(round).arg(content.size())));
        }
        // The lock died with the writer, and its temporary files go with the next write.
        QVERIFY(Profile::writeBytes(m_path, "S", "K", "done"));
        QCOMPARE(Profile::readBytes(m_path, "S", "K"), QByteArray("done"));
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList({".Money.ini.bak", ".Money.ini.lock", "Money.ini"}));
    }

    void twoWritersLoseNothing()
    {
        constexpr int count = 150;
        const auto writer = [&](const QByteArray& prefix) {
            return startChild([&, prefix] {
                for (int i = 0; i < count; ++i) {
                    if (!Profile::writeBytes(m_path, "Money", prefix + QByteArray::number(i),
                                             QByteArray::number(i)))
                        return 1;
                }
                return 0;
            });
        };
        const pid_t first = writer("A");
        const pid_t second = writer("B");
        QCOMPARE(waitForChild(first), 0);
        QCOMPARE(waitForChild(second), 0);
        for (int i = 0; i < count; ++i) {
            for (const QByteArray prefix : {"A", "B"}) {
                const QByteArray key = prefix + QByteArray::number(i);
                QCOMPARE(Profile::readBytes(m_path, "Money", key), QByteArray::number(i));
            }
        }
    }

    void unwritableFolder_data()
    {
        QTest::addColumn<bool>("lockFileThere");
        QTest::newRow("no lock file yet") << false;
        QTest::newRow("lock file already there") << true;
    }

    void unwritableFolder()
    {
        QFETCH(bool, lockFileThere);
        const QByteArray before = "[Money]\r\nYen=130\r\n";
        QVERIFY(store(m_path, before));
        // Only the folder may stop the write, not the file of the user who runs the tests.
        QVERIFY(::chmod(QFile::encodeName(m_path).constData(), 0666) == 0);
        if (lockFileThere) {
            QVERIFY(store(Profile::lockPath(m_path), {}));
            QVERIFY(::chmod(QFile::encodeName(Profile::lockPath(m_path)).constData(), 0666) == 0);
        }
        QVERIFY(::chmod(QFile::encodeName(m_dir.path()).constData(), 0555) == 0);

        const int status = inChild([&] {
            // Permission bits do not stop root: write as an ordinary user instead.
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                return SkipStatus;
            QString error;
            const bool written = Profile::writeBytes(m_path, "Money", "Yen", "131", &error);
            return written ? 0 : (error.isEmpty() ? 2 : 1);
        });
        if (status == SkipStatus)
            QSKIP("cannot drop root privileges here");
        QCOMPARE(status, 1);
        QCOMPARE(contentOf(m_path), before);
    }

    void fullDisk()
    {
        const QByteArray before = "[Money]\r\nNote=" + QByteArray(8000, 'n') + "\r\nYen=130\r\n";
        QVERIFY(store(m_path, before));
        QVERIFY(Profile::writeBytes(m_path, "Money", "Euro", "1")); // the lock file exists now
        const QByteArray written = contentOf(m_path);
        const QStringList files = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);

        const int status = inChild([&] {
            // A file size limit makes every larger write fail, also for root.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{4096, 4096};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return SkipStatus;
            QString error;
            const bool ok = Profile::writeBytes(m_path, "Money", "Yen", "131", &error);
            return ok ? 0 : (error.isEmpty() ? 2 : 1);
        });
        if (status == SkipStatus)
            QSKIP("cannot limit the file size here");
        QCOMPARE(status, 1);
        QCOMPARE(contentOf(m_path), written);
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), files);
    }

    void folderIsAFile()
    {
        const QString plain = m_dir.filePath(QStringLiteral("plain"));
        QVERIFY(store(plain, "x"));
        QString error;
        QVERIFY(!Profile::writeBytes(plain + QStringLiteral("/Money.ini"), "A", "x", "1", &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(contentOf(plain), QByteArray("x"));
    }

    void fileIsAFolder()
    {
        QVERIFY(QDir().mkpath(m_path));
        QString error;
        QVERIFY(!Profile::writeBytes(m_path, "A", "x", "1", &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(QFileInfo(m_path).isDir());
        QCOMPARE(Profile::readBytes(m_path, "A", "x"), QByteArray());
    }
};

QTEST_GUILESS_MAIN(TestProfileSafety)
#include "TestProfileSafety.moc"
