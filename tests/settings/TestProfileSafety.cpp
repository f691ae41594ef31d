// Writers that crash, race each other or cannot write: the settings file must stay whole.
#include "settings/Profile.h"
#include "tests/support/Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstdio>
#include <functional>
#include <pwd.h>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using Trelk::Profile;
using Trelk::UserMessage;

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

    void twoWritersLoseNothing_data()
    {
        QTest::addColumn<bool>("throughLink");
        QTest::newRow("same name") << false;
        QTest::newRow("a link and its target") << true;
    }

    void twoWritersLoseNothing()
    {
        QFETCH(bool, throughLink);
        const QString link = m_dir.filePath(QStringLiteral("link.ini"));
        if (throughLink)
            QVERIFY(::symlink("Money.ini", QFile::encodeName(link).constData()) == 0);
        constexpr int count = 150;
        const auto writer = [&](const QByteArray& prefix) {
            const QString path = throughLink && prefix == "A" ? link : m_path;
            return startChild([&, prefix, path] {
                for (int i = 0; i < count; ++i) {
                    if (!Profile::writeBytes(path, "Money", prefix + QByteArray::number(i),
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

    void unwritable_data()
    {
        QTest::addColumn<bool>("lockFileThere");
        QTest::addColumn<bool>("readOnlyFile"); // otherwise the folder is read-only
        QTest::newRow("read-only folder, no lock file yet") << false << false;
        QTest::newRow("read-only folder, lock file already there") << true << false;
        QTest::newRow("read-only file in a writable folder") << true << true;
    }

    void unwritable()
    {
        QFETCH(bool, lockFileThere);
        QFETCH(bool, readOnlyFile);
        if (PlumoTest::rerunUnprivileged())
            return;
        const QByteArray before = "[Money]\r\nYen=130\r\n";
        QVERIFY(store(m_path, before));
        if (lockFileThere)
            QVERIFY(store(Profile::lockPath(m_path), {}));
        const QString changed = readOnlyFile ? m_path : m_dir.path();
        QVERIFY(::chmod(QFile::encodeName(changed).constData(), readOnlyFile ? 0444 : 0555) == 0);

        UserMessage error;
        QVERIFY(!Profile::writeBytes(m_path, "Money", "Yen", "131", &error));
        const QString text = error.text('B');
        QVERIFY2(text.contains(m_path) && !text.contains(QStringLiteral(".lock")),
                 qPrintable(text));
        QCOMPARE(contentOf(m_path), before);
        QCOMPARE(Profile::readBytes(m_path, "Money", "Yen"), QByteArray("130"));
    }

    // A lock file left by root never stops the settings file's owner, and a lock file that
    // root creates belongs to that owner.
    void lockOfAnotherUser_data()
    {
        QTest::addColumn<bool>("rootsLockThere");
        QTest::newRow("root's lock file, mode 0644") << true;
        QTest::newRow("lock file created by root") << false;
    }

    void lockOfAnotherUser()
    {
        QFETCH(bool, rootsLockThere);
        if (::geteuid() != 0)
            QSKIP("only root can leave a lock file of another user");
        const passwd* nobody = ::getpwnam("nobody");
        QVERIFY(nobody);
        const uid_t uid = nobody->pw_uid;
        const gid_t gid = nobody->pw_gid;
        QVERIFY(::chmod(QFile::encodeName(m_dir.path()).constData(), 0777) == 0);
        QVERIFY(store(m_path, "[Money]\r\nYen=130\r\n"));
        QVERIFY(::chown(QFile::encodeName(m_path).constData(), uid, gid) == 0);
        const QByteArray lock = QFile::encodeName(Profile::lockPath(m_path));
        if (rootsLockThere) {
            QVERIFY(store(Profile::lockPath(m_path), {}));
            QVERIFY(::chmod(lock.constData(), 0644) == 0);
        } else {
            QVERIFY(Profile::writeBytes(m_path, "Money", "Euro", "1"));
            struct stat st
            {};
            QVERIFY(::stat(lock.constData(), &st) == 0);
            QCOMPARE(st.st_uid, uid);
            QVERIFY(::chmod(lock.constData(), 0600) == 0);
        }

        const int status = inChild([&] {
            if (::setgid(gid) != 0 || ::setuid(uid) != 0)
                return 3;
            UserMessage error;
            if (!Profile::writeBytes(m_path, "Money", "Yen", "131", &error)) {
                std::fprintf(stderr, "%s\n", qPrintable(error.text('B')));
                return 1;
            }
            return 0;
        });
        QCOMPARE(status, 0);
        QCOMPARE(Profile::readBytes(m_path, "Money", "Yen"), QByteArray("131"));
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
            UserMessage error;
            const bool ok = Profile::writeBytes(m_path, "Money", "Yen", "131", &error);
            return ok ? 0 : (error.isNull() ? 2 : 1);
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
        UserMessage error;
        QVERIFY(!Profile::writeBytes(plain + QStringLiteral("/Money.ini"), "A", "x", "1", &error));
        QVERIFY(!error.isNull());
        QCOMPARE(contentOf(plain), QByteArray("x"));
    }

    void fileIsAFolder()
    {
        QVERIFY(QDir().mkpath(m_path));
        UserMessage error;
        QVERIFY(!Profile::writeBytes(m_path, "A", "x", "1", &error));
        QVERIFY(!error.isNull());
        QVERIFY(QFileInfo(m_path).isDir());
        QCOMPARE(Profile::readBytes(m_path, "A", "x"), QByteArray());
    }
};

QTEST_GUILESS_MAIN(TestProfileSafety)
#include "TestProfileSafety.moc"
