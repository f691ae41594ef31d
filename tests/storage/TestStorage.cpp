// The storage layer on its own: saving a file a user named, links in shared folders, the
// writers' lock and its wait, and the temporary files of writers that died.
#include "storage/InPlaceFile.h"
#include "storage/ReadFile.h"
#include "storage/ReplaceFile.h"
#include "storage/SaveFile.h"
#include "storage/WriteLock.h"
#include "tests/support/Child.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Files.h"
#include "tests/support/LockHolder.h"
#include "tests/support/Unprivileged.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <pwd.h>
#include <random>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using Trelk::FileError;

using PlumoTest::contentOf;
using PlumoTest::inChild;
using PlumoTest::startChild;
using PlumoTest::statOf;
using PlumoTest::store;
using PlumoTest::waitForChild;

namespace {

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

// What a writer of the settings files does: the writers' lock, then the file replaced
// whole. None, or the step that failed.
Trelk::FileError::Step lockAndReplace(const QString& target, const QByteArray& content)
{
    const struct stat old = statOf(target);
    const Trelk::WriteLock lock(Trelk::LockPath(target), old.st_nlink > 0 ? &old : nullptr,
                                {QDeadlineTimer(2000), {}});
    if (!lock.held())
        return lock.error().step;
    return Trelk::ReplaceFile(target, old.st_nlink > 0 ? &old : nullptr, content).step;
}

} // namespace

class TestStorage : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // A test may have taken the write permission away from the folder.
        QVERIFY(::chmod(encoded(m_dir.path()), 0700) == 0);
        QDir(m_dir.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_dir.path()));
    }

    // A named file is created, or given the new content: it keeps its mode and every name,
    // a file without a write permission bit is refused (also for root), and nothing that is
    // not a regular file is touched.
    void saveFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("step"); // FileError::Step, None when saved
        QTest::newRow("new file") << "new" << int(FileError::Step::None);
        QTest::newRow("existing file keeps its mode") << "mode 640" << int(FileError::Step::None);
        QTest::newRow("second name sees the new content")
            << "hard link" << int(FileError::Step::None);
        QTest::newRow("link followed to its target") << "link" << int(FileError::Step::None);
        QTest::newRow("no write permission bit")
            << "mode 444" << int(FileError::Step::WriteRefused);
        QTest::newRow("folder at the name") << "folder" << int(FileError::Step::Write);
        QTest::newRow("FIFO at the name") << "fifo" << int(FileError::Step::NotRegular);
    }

    void saveFile()
    {
        QFETCH(QString, kind);
        QFETCH(int, step);
        const QString name = path(QStringLiteral("a.txt"));
        const QString second = path(QStringLiteral("b.txt"));
        const QByteArray old = "old\n";
        const QByteArray tape = "\r\n2+3=5\r\n";
        if (kind == u"mode 640" || kind == u"mode 444" || kind == u"hard link") {
            QVERIFY(store(name, old));
            QVERIFY(::chmod(encoded(name), kind == u"mode 444" ? 0444 : 0640) == 0);
            if (kind == u"hard link")
                QVERIFY(::link(encoded(name), encoded(second)) == 0);
        } else if (kind == u"link") {
            QVERIFY(store(second, old));
            QVERIFY(::symlink("b.txt", encoded(name)) == 0);
        } else if (kind == u"folder") {
            QVERIFY(QDir().mkpath(name));
        } else if (kind == u"fifo") {
            QVERIFY(::mkfifo(encoded(name), 0644) == 0);
        }
        const struct stat before = statOf(name);

        const FileError error = Trelk::SaveFile(name, tape);
        QCOMPARE(int(error.step), step);
        if (error.failed()) {
            const struct stat after = statOf(name);
            QCOMPARE(after.st_ino, before.st_ino);
            QCOMPARE(after.st_mode, before.st_mode);
            if (kind == u"mode 444")
                QCOMPARE(contentOf(name), old);
            return;
        }
        QCOMPARE(contentOf(name), tape);
        if (kind == u"mode 640")
            QCOMPARE(statOf(name).st_mode & 07777, mode_t(0640));
        if (kind == u"hard link") {
            QCOMPARE(statOf(second).st_ino, statOf(name).st_ino);
            QCOMPARE(contentOf(second), tape);
        }
        if (kind == u"link") {
            QVERIFY(S_ISLNK(statOf(name).st_mode));
            QCOMPARE(contentOf(second), tape);
        }
        // Nothing is left beside the file.
        QStringList expected{QStringLiteral("a.txt")};
        if (kind == u"hard link" || kind == u"link")
            expected << QStringLiteral("b.txt");
        QCOMPARE(
            QDir(m_dir.path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
            expected);
    }

    // A read never blocks and reads nothing but a regular file of at most the size asked
    // for; each refusal says why, and the name is left as it was.
    void readOddFiles_data()
    {
        using Step = FileError::Step;
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("code");
        QTest::newRow("regular file") << "plain" << int(Step::None) << 0;
        QTest::newRow("nothing at the name") << "missing" << int(Step::Missing) << ENOENT;
        QTest::newRow("file where its folder should be")
            << "file as folder" << int(Step::Missing) << ENOTDIR;
        QTest::newRow("FIFO") << "fifo" << int(Step::NotRegular) << 0;
        QTest::newRow("link to /dev/zero") << "zero" << int(Step::NotRegular) << 0;
        QTest::newRow("folder") << "folder" << int(Step::NotRegular) << 0;
        QTest::newRow("over the limit") << "large" << int(Step::TooLarge) << 0;
        QTest::newRow("link not followed")
            << "link, not followed" << int(Step::NotRegular) << ELOOP;
    }

    void readOddFiles()
    {
        QFETCH(QString, kind);
        QFETCH(int, step);
        QFETCH(int, code);
        const QString plain = path(QStringLiteral("plain"));
        QString name = path(QStringLiteral("a.ini"));
        if (kind == u"plain") {
            QVERIFY(store(name, "[S]\r\n"));
        } else if (kind == u"file as folder") {
            QVERIFY(store(plain, "x"));
            name = plain + QStringLiteral("/a.ini");
        } else if (kind == u"fifo") {
            QVERIFY(::mkfifo(encoded(name), 0666) == 0);
        } else if (kind == u"zero") {
            QVERIFY(::symlink("/dev/zero", encoded(name)) == 0);
        } else if (kind == u"folder") {
            QVERIFY(QDir().mkpath(name));
        } else if (kind == u"large") {
            QVERIFY(store(name, QByteArray(101, 'x')));
        } else if (kind == u"link, not followed") {
            QVERIFY(store(plain, "x"));
            QVERIFY(::symlink("plain", encoded(name)) == 0);
        }
        const Trelk::FollowLink follow =
            kind == u"link, not followed" ? Trelk::FollowLink::No : Trelk::FollowLink::Yes;
        const Trelk::FileContent read = Trelk::ReadFile(encoded(name), 100, follow);
        QCOMPARE(int(read.error.step), step);
        QCOMPARE(read.error.code, code);
        QCOMPARE(read.read(), step == int(FileError::Step::None));
        QCOMPARE(read.content.isNull(), !read.read());
        if (read.read())
            QCOMPARE(read.content, QByteArray("[S]\r\n"));
    }

    // Links are followed to the file at the end, relative to the folder of each link; a
    // loop or a chain too long for any file ends with the reason and no target.
    void finalTarget()
    {
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("real")));
        const QString target = path(QStringLiteral("real/target.ini"));
        QVERIFY(store(target, "x"));
        QVERIFY(::symlink("target.ini", encoded(path(QStringLiteral("real/inner.ini")))) == 0);
        QVERIFY(::symlink("real/inner.ini", encoded(path(QStringLiteral("chain.ini")))) == 0);
        QVERIFY(::symlink("loop.ini", encoded(path(QStringLiteral("loop.ini")))) == 0);
        const struct
        {
            const char* name;
            QString expected;
            FileError::Step step;
            int code;
        } cases[] = {
            {"chain.ini", target, FileError::Step::None, 0},
            {"real/target.ini", target, FileError::Step::None, 0},
            {"new.ini", path(QStringLiteral("new.ini")), FileError::Step::None, 0},
            {"loop.ini", QString(), FileError::Step::FollowLinks, ELOOP},
        };
        for (const auto& c : cases) {
            QString found = QStringLiteral("stale");
            const FileError error = Trelk::FinalTarget(path(QString::fromLatin1(c.name)), found);
            QCOMPARE(QDir::cleanPath(found), c.expected);
            QCOMPARE(error.step, c.step);
            QCOMPARE(error.code, c.code);
        }
    }

    // On a full file system, a file whose apparent size is larger than the new content but
    // whose blocks are mostly holes still needs room for all of the new content: that is
    // reserved before anything is written, so the file keeps its old content and the failure
    // says so. Runs in a child with a small file system of its own (a mount namespace).
    void fullDiskSparseFile()
    {
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(sparseFileOnFullDisk(m_dir.path()));
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
    }

    // The writers' lock waits as the caller says: until the deadline, with the caller's
    // callback in between, and no event loop turning.
    void lockWaitsAsTheCallerSays()
    {
        const QString lock = Trelk::LockPath(path(QStringLiteral("Money.ini")));
        QCOMPARE(lock, path(QStringLiteral(".Money.ini.lock")));
        PlumoTest::LockHolder holder(lock);
        QVERIFY(holder.isHolding());
        int ticks = 0;
        int waits = 0;
        QTimer timer;
        timer.setInterval(5);
        connect(&timer, &QTimer::timeout, this, [&] { ++ticks; });
        timer.start();
        {
            const Trelk::WriteLock busy(lock, nullptr, {QDeadlineTimer(200), [&] { ++waits; }});
            QCOMPARE(busy.error().step, FileError::Step::Lock);
            QCOMPARE(busy.error().code, EWOULDBLOCK);
        }
        QVERIFY(waits > 10);
        QCOMPARE(ticks, 0);
        holder.release();
        const Trelk::WriteLock held(lock, nullptr, {QDeadlineTimer(200), {}});
        QVERIFY(held.held());
    }

    // The lock file is the writers' own: whatever else stands at its name is replaced by a
    // new lock file, never followed.
    void oddLockFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("dangling link") << "dangling link";
        QTest::newRow("link to a file") << "link to a file";
        QTest::newRow("link to a folder") << "link to a folder";
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("empty folder") << "empty folder";
        QTest::newRow("folder with files") << "full folder";
        QTest::newRow("another name of the file it locks") << "hard link of the file";
    }

    void oddLockFile()
    {
        QFETCH(QString, kind);
        const QString lock = path(QStringLiteral(".Money.ini.lock"));
        const QString elsewhere = path(QStringLiteral("elsewhere"));
        const QString money = path(QStringLiteral("Money.ini"));
        if (kind == u"hard link of the file") {
            QVERIFY(store(money, "[Money]\r\nYen=130\r\n"));
            QVERIFY(::link(encoded(money), encoded(lock)) == 0);
        } else if (kind == u"dangling link") {
            QVERIFY(::symlink("/nonexistent/x", encoded(lock)) == 0);
        } else if (kind == u"link to a file") {
            QVERIFY(store(elsewhere, "not a lock"));
            QVERIFY(::symlink("elsewhere", encoded(lock)) == 0);
        } else if (kind == u"link to a folder") {
            QVERIFY(QDir().mkpath(elsewhere));
            QVERIFY(::symlink("elsewhere", encoded(lock)) == 0);
        } else if (kind == u"fifo") {
            QVERIFY(::mkfifo(encoded(lock), 0644) == 0);
        } else {
            QVERIFY(QDir().mkpath(lock));
            if (kind == u"full folder")
                QVERIFY(store(lock + QStringLiteral("/keep"), "kept"));
        }

        const struct stat file = statOf(money);
        const Trelk::WriteLock taken(lock, file.st_nlink > 0 ? &file : nullptr,
                                     {QDeadlineTimer(200), {}});
        if (kind == u"hard link of the file") {
            // Locking it would stop the writer that also locks the file itself; it is refused
            // at once, and the file keeps both names and its content.
            QCOMPARE(taken.error().step, FileError::Step::LockIsTheFile);
            QCOMPARE(statOf(lock).st_ino, file.st_ino);
            QCOMPARE(contentOf(money), QByteArray("[Money]\r\nYen=130\r\n"));
            return;
        }
        if (kind == u"full folder") {
            // Never removed with what it holds.
            QCOMPARE(taken.error().step, FileError::Step::LockInTheWay);
            QCOMPARE(contentOf(lock + QStringLiteral("/keep")), QByteArray("kept"));
            return;
        }
        QVERIFY(taken.held());
        QVERIFY(S_ISREG(statOf(lock).st_mode));
        if (kind == u"link to a file")
            QCOMPARE(contentOf(elsewhere), QByteArray("not a lock"));
        if (kind == u"link to a folder")
            QVERIFY(QFileInfo(elsewhere).isDir());
    }

    // Storage follows links itself, so it keeps the kernel's rule for shared folders: in a
    // sticky folder that everyone may write, a link is followed only when it belongs to the
    // user who saves or to the folder's owner. Root is held to it too, as by the kernel;
    // root gives the links and the folder their owners.
    void linkInSharedFolder_data()
    {
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<QString>("linkOwner"); // "stranger", "saver" or "folder owner"
        QTest::addColumn<bool>("chain");        // the saved name is the saver's own link to it
        QTest::addColumn<bool>("followed");
        QTest::newRow("another user's link in a sticky folder everyone may write")
            << 01777 << "stranger" << false << false;
        QTest::newRow("another user's link further along the chain")
            << 01777 << "stranger" << true << false;
        QTest::newRow("the saver's own link") << 01777 << "saver" << false << true;
        QTest::newRow("the folder owner's link") << 01777 << "folder owner" << false << true;
        QTest::newRow("another user's link in a folder without the sticky bit")
            << 0777 << "stranger" << false << true;
        QTest::newRow("another user's link in a sticky folder only its group may write")
            << 01775 << "stranger" << false << true;
    }

    void linkInSharedFolder()
    {
        QFETCH(int, folderMode);
        QFETCH(QString, linkOwner);
        QFETCH(bool, chain);
        QFETCH(bool, followed);
        if (::geteuid() != 0)
            QSKIP("only root can give a link to another user");
        constexpr uid_t FolderOwner = 65534;
        constexpr uid_t Stranger = 65533;
        const QString shared = path(QStringLiteral("shared"));
        const QString notes = path(QStringLiteral("home/notes.txt"));
        const QString link = shared + QStringLiteral("/tape.txt");
        const QString own = path(QStringLiteral("home/tape-link"));
        QVERIFY(QDir().mkpath(shared) && QDir().mkpath(path(QStringLiteral("home"))));
        QVERIFY(::chown(encoded(shared), FolderOwner, FolderOwner) == 0);
        QVERIFY(::chmod(encoded(shared), mode_t(folderMode)) == 0);
        const QByteArray old = "my own notes\n";
        QVERIFY(store(notes, old));
        QVERIFY(::symlink(encoded(notes), encoded(link)) == 0);
        const uid_t owner = linkOwner == u"stranger"       ? Stranger
                            : linkOwner == u"folder owner" ? FolderOwner
                                                           : ::geteuid();
        QVERIFY(::lchown(encoded(link), owner, owner) == 0);
        if (chain)
            QVERIFY(::symlink(encoded(link), encoded(own)) == 0);
        const auto everything = [this] {
            QStringList names;
            for (const QString& folder : {QStringLiteral("shared"), QStringLiteral("home")})
                for (const QString& name : QDir(path(folder))
                                               .entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                          QDir::Hidden | QDir::System))
                    names << folder + u'/' + name;
            return names;
        };
        const QStringList before = everything();

        const QByteArray tape = "\r\n2+3=5\r\n";
        const FileError error = Trelk::SaveFile(chain ? own : link, tape);
        QVERIFY(S_ISLNK(statOf(link).st_mode));
        QCOMPARE(QFile::symLinkTarget(link), notes);
        QCOMPARE(everything(), before);
        if (followed) {
            QCOMPARE(int(error.step), int(FileError::Step::None));
            QCOMPARE(contentOf(notes), tape);
        } else {
            QCOMPARE(int(error.step), int(FileError::Step::LinkRefused));
            QCOMPARE(contentOf(notes), old);
        }
    }

    // The temporary files that dead writers of a file left go, and nothing else: names are
    // compared exactly, with their case, and * ? [ are plain characters.
    void onlyOwnLeftoversGo_data()
    {
        QTest::addColumn<QString>("name");     // the file written
        QTest::addColumn<QString>("leftover"); // left by a writer of it that died
        QTest::addColumn<QString>("other");    // another writer's, or a user's own file
        QTest::newRow("names differing in case") << "money.ini"
                                                 << ".money.ini.tmp-k3x9"
                                                 << ".Money.ini.tmp-1a2b3c";
        QTest::newRow("star") << "M*.ini"
                              << ".M*.ini.tmp-0"
                              << ".Money.ini.tmp-zzzzzzz";
        QTest::newRow("question mark") << "?oney.ini"
                                       << ".?oney.ini.tmp-a1"
                                       << ".Money.ini.tmp-a1";
        QTest::newRow("brackets") << "[M]oney.ini"
                                  << ".[M]oney.ini.tmp-b2"
                                  << ".Money.ini.tmp-b2";
        QTest::newRow("a user's file that starts alike") << "Money.ini"
                                                         << ".Money.ini.tmp-5"
                                                         << ".Money.ini.tmp-notes.txt";
    }

    void onlyOwnLeftoversGo()
    {
        QFETCH(QString, name);
        QFETCH(QString, leftover);
        QFETCH(QString, other);
        QVERIFY(store(path(leftover), "[S]\r\nk=dead\r\n"));
        QVERIFY(store(path(other), "someone else's"));

        Trelk::RemoveLeftovers(path(name));
        QVERIFY(!QFileInfo::exists(path(leftover)));
        QCOMPARE(contentOf(path(other)), QByteArray("someone else's"));
    }

    // A writer killed at any moment of a replacement leaves the old file or the new one, never
    // a part; its lock dies with it, and its temporary files go, while a user's file that
    // starts alike stays.
    void killedReplaceLeavesOldOrNew()
    {
        const QString money = path(QStringLiteral("Money.ini"));
        const QByteArray a = "[S]\r\nK=" + QByteArray(200000, 'a') + "\r\n";
        const QByteArray b = "[S]\r\nK=" + QByteArray(200000, 'b') + "\r\n";
        QVERIFY(store(money, a));
        QVERIFY(store(path(QStringLiteral(".Money.ini.bak")), "a user's own file"));

        std::mt19937 random(20261213);
        std::uniform_int_distribution<int> delay(0, 30000);
        for (int round = 0; round < 25; ++round) {
            const pid_t writer = startChild([&] {
                for (;;) {
                    if (lockAndReplace(money, b) != FileError::Step::None ||
                        lockAndReplace(money, a) != FileError::Step::None)
                        return 1;
                }
            });
            QVERIFY(writer > 0);
            ::usleep(useconds_t(delay(random)));
            ::kill(writer, SIGKILL);
            QCOMPARE(waitForChild(writer), -1);
            const QByteArray content = contentOf(money);
            QVERIFY2(
                content == a || content == b,
                qPrintable(QStringLiteral("round %1: %2 bytes").arg(round).arg(content.size())));
        }
        {
            const Trelk::WriteLock lock(Trelk::LockPath(money), nullptr, {QDeadlineTimer(0), {}});
            QVERIFY(lock.held());
        }
        Trelk::RemoveLeftovers(money);
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList({".Money.ini.bak", ".Money.ini.lock", "Money.ini"}));
    }

    // A replacement that meets a full disk leaves the old file as it was, and no temporary
    // file beside it.
    void fullDiskReplace()
    {
        const QString money = path(QStringLiteral("Money.ini"));
        const QByteArray before = "[Money]\r\nNote=" + QByteArray(8000, 'n') + "\r\nYen=130\r\n";
        QVERIFY(store(money, before));
        const QStringList files = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);

        const int status = inChild([&] {
            const PlumoTest::FileSizeLimit limit(4096);
            if (!limit.isSet())
                return 3;
            const struct stat old = statOf(money);
            const FileError error =
                Trelk::ReplaceFile(money, &old, QByteArray(before).replace("130", "131"));
            return !error.failed() ? 0 : (error.code == EFBIG ? 1 : 2);
        });
        QCOMPARE(status, 1);
        QCOMPARE(contentOf(money), before);
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), files);
    }

    // A file this user may not change stays as it is: a folder that takes no new file
    // refuses the lock file or the temporary file, and a file without a write permission bit
    // is refused, also for root.
    void unwritable_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("asNobody"); // otherwise as whoever runs the test, root too
        QTest::newRow("read-only folder, no lock file yet") << "folder" << true;
        QTest::newRow("read-only folder, lock file already there") << "folder with lock" << true;
        QTest::newRow("read-only file in a writable folder") << "file" << true;
        QTest::newRow("read-only file, whoever writes") << "file" << false;
    }

    void unwritable()
    {
        QFETCH(QString, kind);
        QFETCH(bool, asNobody);
        if (asNobody && PlumoTest::rerunUnprivileged())
            return;
        const QString money = path(QStringLiteral("Money.ini"));
        const QByteArray before = "[Money]\r\nYen=130\r\n";
        QVERIFY(store(money, before));
        if (kind == u"folder with lock")
            QVERIFY(store(Trelk::LockPath(money), {}));
        const bool readOnlyFile = kind == u"file";
        QVERIFY(::chmod(encoded(readOnlyFile ? money : m_dir.path()), readOnlyFile ? 0444 : 0555) ==
                0);
        const QStringList entries =
            QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);

        if (readOnlyFile) {
            const FileError refused = Trelk::WriteRefusal(encoded(money), statOf(money));
            QCOMPARE(refused.step, FileError::Step::WriteRefused);
            QCOMPARE(refused.code, EACCES);
        } else {
            const FileError::Step expected =
                kind == u"folder" ? FileError::Step::LockNotCreated : FileError::Step::CreateBeside;
            QCOMPARE(lockAndReplace(money, "[Money]\r\nYen=131\r\n"), expected);
        }
        QCOMPARE(contentOf(money), before);
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System),
                 entries);
        QVERIFY(::chmod(encoded(m_dir.path()), 0700) == 0);
    }

    // A lock file left by root never stops the locked file's owner, and a lock file that
    // root creates belongs to that owner, who then replaces the file.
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
        const QString money = path(QStringLiteral("Money.ini"));
        QVERIFY(::chmod(encoded(m_dir.path()), 0777) == 0);
        QVERIFY(store(money, "[Money]\r\nYen=130\r\n"));
        QVERIFY(::chown(encoded(money), uid, gid) == 0);
        const QString lock = Trelk::LockPath(money);
        if (rootsLockThere) {
            QVERIFY(store(lock, {}));
            QVERIFY(::chmod(encoded(lock), 0644) == 0);
        } else {
            const struct stat file = statOf(money);
            {
                const Trelk::WriteLock taken(lock, &file, {QDeadlineTimer(200), {}});
                QVERIFY(taken.held());
            }
            QCOMPARE(statOf(lock).st_uid, uid);
            QVERIFY(::chmod(encoded(lock), 0600) == 0);
        }

        const int status = inChild([&] {
            if (::setgid(gid) != 0 || ::setuid(uid) != 0)
                return 200;
            return int(lockAndReplace(money, "[Money]\r\nYen=131\r\n"));
        });
        QCOMPARE(status, 0);
        QCOMPARE(contentOf(money), QByteArray("[Money]\r\nYen=131\r\n"));
        QCOMPARE(statOf(money).st_uid, uid);
    }

    // A save over a file with a second name, killed at any moment of its rewrite in place,
    // leaves the old content or the new as the next reader reads it, and the next save
    // gives every name the content it saves. Driven by a seed; bounded in runs and time.
    void killedRewriteLeavesOldOrNew()
    {
        const QString tape = path(QStringLiteral("tape.txt"));
        const QString second = path(QStringLiteral("second.txt"));
        const QByteArray old = filled("old line of the tape\r\n", 900'000);
        const QByteArray fresh = filled("1+1=2\r\n", 600'000);
        const auto linked = [&] {
            QFile::remove(tape);
            QFile::remove(second);
            return store(tape, old) && ::link(encoded(tape), encoded(second)) == 0;
        };
        // How long one rewrite takes here, to kill within it.
        QVERIFY(linked());
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!Trelk::SaveFile(tape, fresh).failed());
        const qint64 rewriteUs = std::max<qint64>(clock.nsecsElapsed() / 1000, 200);

        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        int cut = 0;
        QDeadlineTimer deadline(60'000);
        for (int run = 0; run < 300 && !deadline.hasExpired(); ++run) {
            QVERIFY(linked());
            const pid_t child = ::fork();
            QVERIFY(child >= 0);
            if (child == 0)
                ::_exit(Trelk::SaveFile(tape, fresh).failed() ? 1 : 0);
            const timespec pause{0, long(random.bounded(quint32(rewriteUs * 3))) * 1000};
            ::nanosleep(&pause, nullptr);
            ::kill(child, SIGKILL);
            int status = 0;
            QCOMPARE(::waitpid(child, &status, 0), child);
            cut += WIFSIGNALED(status);

            const Trelk::FileContent read = Trelk::ReadFile(encoded(tape), 1 << 20);
            QVERIFY(read.read());
            QVERIFY2(read.content == old || read.content == fresh,
                     qPrintable(QStringLiteral("run %1 of seed %2: %3 bytes, neither old nor new")
                                    .arg(run)
                                    .arg(seed)
                                    .arg(read.content.size())));
            const QByteArray next = run % 2 ? old : fresh;
            QVERIFY(!Trelk::SaveFile(tape, next).failed());
            QVERIFY(contentOf(tape) == next && contentOf(second) == next);
            QVERIFY(!QFileInfo::exists(Trelk::RollbackPath(tape)));
        }
        qInfo("seed %u: %d of the saves killed before they ended", seed, cut);
    }

    // A reader never sees a rewrite in place half done, while another thread rewrites a file
    // with a second name.
    void readerNeverSeesHalfARewrite()
    {
        const QString money = path(QStringLiteral("Money.ini"));
        const QByteArray first = "[Money]\r\nYen=157.35\r\n" + filled("; a comment\r\n", 200'000);
        const QByteArray other = "[Money]\r\nYen=157\r\n" + filled("; another\r\n", 150'000);
        QVERIFY(store(money, first));
        QVERIFY(::link(encoded(money), encoded(path(QStringLiteral("linked.ini")))) == 0);
        std::atomic<bool> done{false};
        std::atomic<int> failures{0};
        std::thread writer([&] {
            for (int i = 0; i < 400 && !done; ++i)
                failures += Trelk::SaveFile(money, i % 2 ? first : other).failed();
            done = true;
        });
        int reads = 0, torn = 0;
        while (!done) {
            const Trelk::FileContent read = Trelk::ReadFile(encoded(money), 1 << 20);
            ++reads;
            torn += !read.read() || (read.content != first && read.content != other);
        }
        writer.join();
        QCOMPARE(failures.load(), 0);
        QVERIFY2(torn == 0, qPrintable(QStringLiteral("%1 of %2 reads torn").arg(torn).arg(reads)));
    }

    // A save killed before its rename left its temporary file: the next save to that name
    // removes it. One that a live writer holds stays.
    void saveRemovesLeftovers()
    {
        const QString tape = path(QStringLiteral("tape.txt"));
        const QString dead = path(QStringLiteral(".tape.txt.tmp-3k9z"));
        const QString live = path(QStringLiteral(".tape.txt.tmp-abc"));
        QVERIFY(store(dead, "\r\n1+1=2"));
        QVERIFY(store(live, "\r\n2+2="));
        const int held = ::open(encoded(live), O_RDONLY | O_CLOEXEC);
        QVERIFY(held >= 0 && ::flock(held, LOCK_EX) == 0);
        for (const bool exists : {false, true}) {
            QVERIFY(store(dead, "\r\n1+1=2"));
            QVERIFY(!Trelk::SaveFile(tape, "\r\n3+3=6\r\n").failed());
            QVERIFY2(!QFileInfo::exists(dead), exists ? "over a file" : "as a new file");
            QVERIFY(QFileInfo::exists(live));
        }
        ::close(held);
    }

private:
    // `line` again and again, to `size` bytes at least.
    static QByteArray filled(const QByteArray& line, qsizetype size)
    {
        QByteArray content;
        while (content.size() < size)
            content += line;
        return content;
    }

    // The body of fullDiskSparseFile, in its child: 0 when the file kept its content and the
    // failure said so.
    static int sparseFileOnFullDisk(const QString& folder)
    {
        const auto fail = [](const char* what) {
            std::fprintf(stderr, "%s: %s\n", what, std::strerror(errno));
            return 1;
        };
        // As root a mount namespace of its own; otherwise a user namespace makes this
        // process root there.
        if (::unshare(::geteuid() == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return fail("unshare");
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return fail("private mounts");
        const QByteArray disk = QFile::encodeName(folder + QStringLiteral("/disk"));
        if (::mkdir(disk.constData(), 0700) != 0 ||
            ::mount("tmpfs", disk.constData(), "tmpfs", 0, "size=256k") != 0)
            return fail("small file system");
        const QString tape = QFile::decodeName(disk) + QStringLiteral("/tape.txt");
        const QString second = QFile::decodeName(disk) + QStringLiteral("/second.txt");
        const QByteArray old = "\r\n1+1=2\r\n2+2=4\r\n\r\n"; // 18 bytes
        if (!store(tape, old) || ::truncate(encoded(tape), 40000) != 0 ||
            ::link(encoded(tape), encoded(second)) != 0)
            return fail("sparse file");
        // Fill the file system to the last block.
        const int filler = ::open(disk + "/filler", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        const QByteArray block(4096, 'f');
        while (::write(filler, block.constData(), size_t(block.size())) > 0) {
        }
        ::close(filler);
        const QByteArray before = contentOf(tape);

        const FileError error = Trelk::SaveFile(tape, QByteArray(12000, 't'));
        if (error.step != FileError::Step::Rewrite || error.code != ENOSPC) {
            std::fprintf(stderr, "step %d, %s\n", int(error.step), std::strerror(error.code));
            return 2;
        }
        if (!error.oldContentKept)
            return fail("said the old content was lost");
        if (contentOf(tape) != before || QFileInfo(tape).size() != 40000)
            return fail("the file changed");
        return 0;
    }
};

QTEST_GUILESS_MAIN(TestStorage)
#include "TestStorage.moc"
