// The INI writer's own rules when writers race or cannot write: every entry of two writers
// kept, links and hard links followed to one file, the messages that say why a write failed,
// and no file larger than the reader accepts. How storage itself survives crashes, full disks
// and other users' lock files is tested in tests/storage.
#include "settings/Profile.h"
#include "storage/WriteLock.h"
#include "tests/support/Child.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Files.h"
#include "tests/support/LockHolder.h"
#include "tests/support/Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <functional>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using Trelk::LockPath;
using Trelk::Profile;
using Trelk::UserMessage;

using PlumoTest::contentOf;
using PlumoTest::inChild;
using PlumoTest::startChild;
using PlumoTest::statOf;
using PlumoTest::store;
using PlumoTest::waitForChild;

namespace {

// Exit status with which a child says that its size limit could not be set. The bodies run by
// underSizeLimit return 0 to 3, so this value cannot be mistaken for a result.
constexpr int SkipStatus = 77;

// A file size limit of `bytes` in a child process, where every larger write fails, also for
// root. `body` runs there; its result is the child's exit status (SkipStatus when no limit
// can be set).
int underSizeLimit(rlim_t bytes, const std::function<int()>& body)
{
    // `limit` stays in scope while `body` runs, so the writes in `body` meet it. The parent's own
    // limit is untouched, and the parent can check the files normally afterwards.
    return inChild([&] {
        const PlumoTest::FileSizeLimit limit(bytes);
        return limit.isSet() ? body() : SkipStatus;
    });
}

} // namespace

class TestProfileSafety : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_path;

private slots:
    // Runs before each data row, so a row finds an empty, writable folder whatever the previous
    // one left in it.
    void init()
    {
        QVERIFY(m_dir.isValid());
        // Rows may have changed the folder's mode. Without the owner's write permission its
        // entries could not be deleted by the next step.
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // This removes the folder itself along with its content, hence the mkpath that follows;
        // the path stays the same.
        QDir(m_dir.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_dir.path()));
        m_path = m_dir.filePath(QStringLiteral("Money.ini"));
    }

    // Also runs when the row failed halfway, which is why the mode is restored here and not at the
    // end of the test that changed it.
    void cleanup()
    {
        // Let the temporary folder be removed after a test that locked it.
        ::chmod(QFile::encodeName(m_dir.path()).constData(), 0700);
    }

    void twoWritersLoseNothing_data()
    {
        QTest::addColumn<QString>("second"); // how the second writer names the file
        QTest::newRow("same name") << "same";
        QTest::newRow("a link and its target") << "symbolic link";
        QTest::newRow("two hard links") << "hard link";
        // Two files: each writer's temporary files must survive the other's clean-up.
        QTest::newRow("names differing in case") << "other case";
    }

    // Two processes add different keys to one section at the same time. A writer that read the
    // file before the other's change and wrote it back afterwards would drop the other's key, so a
    // missing key shows that the two did not take turns.
    void twoWritersLoseNothing()
    {
        QFETCH(QString, second);
        const QString other = second == u"other case" ? m_dir.filePath(QStringLiteral("money.ini"))
                                                      : m_dir.filePath(QStringLiteral("link.ini"));
        // The target does not exist yet. A write through the link has to create Money.ini and
        // leave the link in place.
        if (second == u"symbolic link")
            QVERIFY(::symlink("Money.ini", QFile::encodeName(other).constData()) == 0);
        // Unlike a symbolic link, a hard link needs an existing file, so one entry is written
        // first.
        if (second == u"hard link") {
            QVERIFY(Profile::writeBytes(m_path, "Money", "Start", "1"));
            QVERIFY(::link(QFile::encodeName(m_path).constData(),
                           QFile::encodeName(other).constData()) == 0);
        }
        constexpr int count = 150;
        const auto writer = [&](const QByteArray& prefix) {
            // Only writer A uses the second name. The prefixes keep the keys apart: A0 to A149 and
            // B0 to B149, 300 in all, none overwritten by the other writer.
            const QString path = second != u"same" && prefix == "A" ? other : m_path;
            return startChild([&, prefix, path] {
                for (int i = 0; i < count; ++i) {
                    UserMessage error;
                    if (!Profile::writeBytes(path, "Money", prefix + QByteArray::number(i),
                                             QByteArray::number(i), &error)) {
                        std::fprintf(stderr, "%s\n", qPrintable(error.text('B')));
                        return 1;
                    }
                }
                return 0;
            });
        };
        const pid_t first = writer("A");
        const pid_t secondWriter = writer("B");
        QCOMPARE(waitForChild(first), 0);
        QCOMPARE(waitForChild(secondWriter), 0);
        // With two separate files A's keys are looked up in `other` and B's in Money.ini; in the
        // remaining rows all 300 must be in one file.
        const bool twoFiles = second == u"other case";
        for (int i = 0; i < count; ++i) {
            for (const QByteArray prefix : {"A", "B"}) {
                const QByteArray key = prefix + QByteArray::number(i);
                const QString file = twoFiles && prefix == "A" ? other : m_path;
                QCOMPARE(Profile::readBytes(file, "Money", key), QByteArray::number(i));
                // Reading through the link as well shows that both names still lead to the same
                // content, and that neither was replaced by a file of its own.
                if (!twoFiles && second != u"same")
                    QCOMPARE(Profile::readBytes(other, "Money", key), QByteArray::number(i));
            }
        }
    }

    void unwritable_data()
    {
        QTest::addColumn<bool>("lockFileThere");
        QTest::addColumn<bool>("readOnlyFile"); // otherwise the folder is read-only
        QTest::addColumn<bool>("asNobody");     // otherwise as whoever runs the test, root too
        QTest::addColumn<QString>("reason");    // in the message; %1 the folder
        const QString folder = QStringLiteral("folder %1");
        const QString denied = QStringLiteral("Permission denied");
        QTest::newRow("read-only folder, no lock file yet") << false << false << true << folder;
        QTest::newRow("read-only folder, lock file already there")
            << true << false << true << folder;
        // Replacing a file by renaming another over it needs write permission on the folder alone.
        // These rows demand a refusal that comes from the file's own mode.
        QTest::newRow("read-only file in a writable folder") << true << true << true << denied;
        // No write permission bit at all: read-only for root as well.
        QTest::newRow("read-only file, whoever writes") << true << true << false << denied;
    }

    void unwritable()
    {
        QFETCH(bool, lockFileThere);
        QFETCH(bool, readOnlyFile);
        QFETCH(bool, asNobody);
        QFETCH(QString, reason);
        if (asNobody && PlumoTest::rerunUnprivileged())
            return;
        const QByteArray before = "[Money]\r\nYen=130\r\n";
        QVERIFY(store(m_path, before));
        if (lockFileThere)
            QVERIFY(store(LockPath(m_path), {}));
        const QString changed = readOnlyFile ? m_path : m_dir.path();
        QVERIFY(::chmod(QFile::encodeName(changed).constData(), readOnlyFile ? 0444 : 0555) == 0);

        UserMessage error;
        QVERIFY(!Profile::writeBytes(m_path, "Money", "Yen", "131", &error));
        const QString text = error.text('B');
        const QString said = reason.contains(u'%') ? reason.arg(m_dir.path()) : reason;
        QVERIFY2(text.contains(m_path) && text.contains(said) &&
                     !text.contains(QStringLiteral(".lock")),
                 qPrintable(text));
        QCOMPARE(contentOf(m_path), before);
        QCOMPARE(Profile::readBytes(m_path, "Money", "Yen"), QByteArray("130"));
    }

    // The message names the folder that is missing, also at the end of a link.
    void missingFolder_data()
    {
        QTest::addColumn<QString>("link");   // "" for a write to the file itself
        QTest::addColumn<QString>("folder"); // the missing one, relative to the test's folder
        QTest::newRow("file in a missing folder") << ""
                                                  << "missing";
        // Two levels are missing here. The message must name the whole folder of the link's
        // target, gone/deeper, not the link's own folder.
        QTest::newRow("link into a missing folder") << "gone/deeper/Money.ini"
                                                    << "gone/deeper";
    }

    void missingFolder()
    {
        QFETCH(QString, link);
        QFETCH(QString, folder);
        const QString path =
            link.isEmpty() ? m_dir.filePath(folder + QStringLiteral("/Money.ini")) : m_path;
        if (!link.isEmpty())
            QVERIFY(::symlink(QFile::encodeName(link).constData(),
                              QFile::encodeName(m_path).constData()) == 0);
        // QDir::System is needed to list a link whose target does not exist; without it the
        // dangling Money.ini would be absent from both lists.
        const QStringList files =
            QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);

        UserMessage error;
        QVERIFY(!Profile::writeBytes(path, "Money", "Yen", "131", &error));
        const QString text = error.text('B');
        QVERIFY2(text.contains(path) && text.contains(QStringLiteral("the folder %1 does not exist")
                                                          .arg(m_dir.filePath(folder))),
                 qPrintable(text));
        // A refused write creates nothing: neither the missing folder nor a lock or temporary file
        // beside the link.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System),
                 files);
    }

    // The writer hands storage the settings file's identity, so that a lock file that root
    // makes for a user's settings file belongs to that user (see TestStorage's
    // lockOfAnotherUser), and tidies what writers that died left beside the file.
    void lockFileOfTheOwner()
    {
        if (::geteuid() != 0)
            QSKIP("only root can make a lock file for another user");
        const passwd* nobody = ::getpwnam("nobody");
        QVERIFY(nobody);
        QVERIFY(store(m_path, "[Money]\r\nYen=130\r\n"));
        QVERIFY(::chown(QFile::encodeName(m_path).constData(), nobody->pw_uid, nobody->pw_gid) ==
                0);
        QVERIFY(Profile::writeBytes(m_path, "Money", "Yen", "131"));
        QCOMPARE(statOf(LockPath(m_path)).st_uid, nobody->pw_uid);
    }

    void leftoversGoWithTheNextWrite()
    {
        QVERIFY(store(m_path, "[S]\r\nK=a\r\n"));
        QVERIFY(store(m_dir.filePath(".Money.ini.tmp-dead1"), "[S]\r\nK=b\r\n"));
        QVERIFY(store(m_dir.filePath(".Money.ini.bak"), "a user's own file"));
        QVERIFY(Profile::writeBytes(m_path, "S", "K", "done"));
        QCOMPARE(Profile::readBytes(m_path, "S", "K"), QByteArray("done"));
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList({".Money.ini.bak", ".Money.ini.lock", "Money.ini"}));
    }

    // Another program holds the writers' lock and does not let it go: the write gives up
    // after a bounded wait, says why and changes nothing. Meanwhile the caller's waiting
    // policy runs, and no event loop turns inside the write.
    void busyLock()
    {
        const QByteArray before = "[Money]\r\nYen=130\r\n";
        QVERIFY(store(m_path, before));
        PlumoTest::LockHolder holder(LockPath(m_path));
        QVERIFY(holder.isHolding());
        const QStringList files = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);

        int ticks = 0;
        int waits = 0;
        QTimer timer;
        timer.setInterval(10);
        connect(&timer, &QTimer::timeout, this, [&] { ++ticks; });
        timer.start();
        UserMessage error;
        const bool written =
            Profile::writeEntries(m_path, {{"Money", "Yen", "131"}}, &error, [&] { ++waits; });
        timer.stop();

        QVERIFY(!written);
        const QString text = error.text('B');
        QVERIFY2(text.contains(m_path) && text.contains(QStringLiteral("another program")),
                 qPrintable(text));
        QVERIFY2(waits > 0, "the caller's waiting policy never ran");
        QCOMPARE(ticks, 0);
        QCOMPARE(contentOf(m_path), before);
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), files);

        holder.release();
        QVERIFY(Profile::writeBytes(m_path, "Money", "Yen", "131"));
        QCOMPARE(Profile::readBytes(m_path, "Money", "Yen"), QByteArray("131"));
    }

    // A file larger than the reader accepts would read as empty from then on: such a
    // result is refused before anything is written.
    void neverLargerThanReadable_data()
    {
        QTest::addColumn<int>("excess");      // bytes of the result beyond MaxFileSize
        QTest::addColumn<bool>("withOthers"); // one entry of a replacement of several
        QTest::newRow("exactly the limit") << 0 << false;
        QTest::newRow("one byte more") << 1 << false;
        QTest::newRow("one byte more, with other entries") << 1 << true;
    }

    void neverLargerThanReadable()
    {
        QFETCH(int, excess);
        QFETCH(bool, withOthers);
        // With M for MaxFileSize, this content takes M/2 + 25 bytes: 9 for the section line, 9 for
        // Yen, 7 around the note. It is well within the limit, and so is the value added later;
        // only the sum reaches it.
        const QByteArray before =
            "[Money]\r\nYen=130\r\nNote=" + QByteArray(Profile::MaxFileSize / 2, 'n') + "\r\n";
        QVERIFY(store(m_path, before));
        const QStringList files = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
        // The new entry is the line "Pad=...\r\n" at the end of [Money].
        const QByteArray pad(Profile::MaxFileSize - before.size() - 6 + excess, 'p');

        UserMessage error;
        // Changing Yen from 130 to 131 keeps the length, so with other entries the result is also
        // M + 1 bytes. The one entry that does not fit must hold back the whole set.
        const bool written =
            withOthers ? Profile::writeEntries(
                             m_path, {{"Money", "Yen", "131"}, {"Money", "Pad", pad}}, &error)
                       : Profile::writeBytes(m_path, "Money", "Pad", pad, &error);
        if (excess == 0) {
            QVERIFY2(written, qPrintable(error.text('B')));
            QCOMPARE(QFileInfo(m_path).size(), Profile::MaxFileSize);
            // readBytes returns no more than the first 254 bytes of this long value; that the rest
            // was written is shown by the file size above.
            QCOMPARE(Profile::readBytes(m_path, "Money", "Pad"), pad.left(254));
            return;
        }
        QVERIFY(!written);
        const QString text = error.text('B');
        QVERIFY2(text.contains(m_path) && text.contains(QStringLiteral("1 MiB")), qPrintable(text));
        QCOMPARE(contentOf(m_path), before);
        // In the row with several entries this shows that the small change was not applied on its
        // own.
        QCOMPARE(Profile::readBytes(m_path, "Money", "Yen"), QByteArray("130"));
        QStringList left = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
        // The refused write may or may not have created the lock file, which was not there when
        // `files` was listed. removeAll accepts both cases.
        left.removeAll(QStringLiteral(".Money.ini.lock"));
        QCOMPARE(left, files);
    }

    // Where the folder takes no new file, nothing of the old content could be kept beside a
    // file with several names while it is rewritten in place: the write is refused, as for a
    // file with one name there, and both names keep the old content.
    void hardLinksInAReadOnlyFolder()
    {
        if (PlumoTest::rerunUnprivileged())
            return;
        const QByteArray before = "[Money]\r\nYen=130\r\n";
        QVERIFY(store(m_path, before));
        const QString second = m_dir.filePath(QStringLiteral("Alias.ini"));
        QVERIFY(::link(QFile::encodeName(m_path).constData(),
                       QFile::encodeName(second).constData()) == 0);
        QVERIFY(QFile::exists(LockPath(m_path)) || store(LockPath(m_path), {}));
        QVERIFY(::chmod(QFile::encodeName(m_dir.path()).constData(), 0555) == 0);
        const auto writable =
            qScopeGuard([&] { ::chmod(QFile::encodeName(m_dir.path()).constData(), 0755); });

        UserMessage error;
        QVERIFY(!Profile::writeBytes(m_path, "Money", "Yen", "131", &error));
        const QString text = error.text('B');
        QVERIFY2(text.contains(m_path) &&
                     text.contains(QStringLiteral("folder %1").arg(m_dir.path())),
                 qPrintable(text));
        QCOMPARE(contentOf(m_path), before);
        QCOMPARE(contentOf(second), before);
    }

    // A file with several names (hard links) keeps them: it is rewritten in place, and a
    // failed rewrite leaves the old content.
    void hardLinksStayTogether_data()
    {
        QTest::addColumn<QString>("alias"); // the second name, relative to the test's folder
        QTest::addColumn<bool>("throughAlias");
        QTest::addColumn<bool>("full"); // a file size limit below the new content
        QTest::newRow("through the first name") << "Alias.ini" << false << false;
        QTest::newRow("through the second name") << "Alias.ini" << true << false;
        // The two names lie in different folders, so a writer that looks only beside the name it
        // was given would not see the other one.
        QTest::newRow("second name in another folder") << "sub/Alias.ini" << true << false;
        QTest::newRow("full disk") << "Alias.ini" << true << true;
    }

    void hardLinksStayTogether()
    {
        QFETCH(QString, alias);
        QFETCH(bool, throughAlias);
        QFETCH(bool, full);
        const QByteArray before = "[Money]\r\nNote=" + QByteArray(8000, 'n') + "\r\nYen=130\r\n";
        QVERIFY(store(m_path, before));
        // Made in all rows, though only one links into it. It does not disturb the list at the
        // end, which holds files only.
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("sub")));
        const QString second = m_dir.filePath(alias);
        QVERIFY(::link(QFile::encodeName(m_path).constData(),
                       QFile::encodeName(second).constData()) == 0);
        const QString through = throughAlias ? second : m_path;

        if (full) {
            const int status = underSizeLimit(4096, [&] {
                UserMessage error;
                // 2 means the write succeeded in spite of the limit, 3 that the message lacks the
                // file name or the promise about the old content, and 1 that both are there.
                if (Profile::writeBytes(through, "Money", "Yen", "131", &error))
                    return 2;
                const QString text = error.text('B');
                std::fprintf(stderr, "%s\n", qPrintable(text));
                return text.contains(through) &&
                               text.contains(QStringLiteral("still holds its old content"))
                           ? 1
                           : 3;
            });
            if (status == SkipStatus)
                QSKIP("cannot limit the file size here");
            QCOMPARE(status, 1);
        } else {
            UserMessage error;
            QVERIFY2(Profile::writeBytes(through, "Money", "Yen", "131", &error),
                     qPrintable(error.text('B')));
        }

        const struct stat first = statOf(m_path);
        // A new file renamed over one name would have an inode of its own and leave the old one
        // with a single link. Equal inodes and a count of 2 rule that out.
        QCOMPARE(statOf(second).st_ino, first.st_ino);
        QCOMPARE(first.st_nlink, nlink_t(2));
        // replace() changes the array it is called on, so it works on a copy. "130" occurs only in
        // the Yen entry.
        const QByteArray expected = full ? before : QByteArray(before).replace("130", "131");
        QCOMPARE(contentOf(m_path), expected);
        QCOMPARE(Profile::readBytes(second, "Money", "Yen"), QByteArray(full ? "130" : "131"));
        QStringList left = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
        // Drops lock files by their ending instead of by one fixed name, because the write may
        // have gone through either name.
        left.removeIf([](const QString& name) { return name.endsWith(u".lock"); });
        // A second name in the subfolder does not appear in this list of the top folder, so only
        // Money.ini is expected there.
        QCOMPARE(left, alias.contains(u'/') ? QStringList{"Money.ini"}
                                            : QStringList({"Alias.ini", "Money.ini"}));
    }
};

// Supplies a main() with a QCoreApplication, so the tests need no display and busyLock can still
// use a QTimer.
QTEST_GUILESS_MAIN(TestProfileSafety)
#include "TestProfileSafety.moc"
