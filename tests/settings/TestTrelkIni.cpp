/*
 * Tests the trelk-ini command from outside: the built program runs as a child process and is
 * judged by its exit status, its two output streams and the files it leaves. Tests go through
 * run(), which returns a Run; the two that must act while the program is still working also drive
 * a QProcess of their own. init() stores the same small Money.ini before each test row, but the
 * temporary folder lives as long as the test object, so leftovers are seen by later rows. That is
 * why some tests remove what they made before they check. Exit status 0 means success, 1 a failed
 * read or write, 2 wrong usage.
 */
#include "storage/ReadFile.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Files.h"
#include "tests/support/LockHolder.h"
#include "tests/support/Unprivileged.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <ctime>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

class TestTrelkIni : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_path;

    struct Run
    {
        // Stays -1 when the program times out or crashes. No test expects -1, so such a run fails
        // the first comparison of the exit status.
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
    };

    // The size limit is set in the child between fork and exec, so it binds trelk-ini and not the
    // test process. It covers files only: messages still arrive through the pipes. An empty folder
    // means the test's own working directory.
    Run run(const QStringList& arguments, rlim_t fileSizeLimit = RLIM_INFINITY,
            const QString& folder = QString())
    {
        QProcess process;
        process.setWorkingDirectory(folder);
        process.setChildProcessModifier(
            [fileSizeLimit] { PlumoTest::FileSizeLimit::setForGood(fileSizeLimit); });
        // TRELK_INI has to be a string literal, the path of the program, because QStringLiteral
        // takes it at compile time.
        process.start(QStringLiteral(TRELK_INI), arguments);
        Run result;
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
            return result;
        result.exitCode = process.exitCode();
        result.out = process.readAllStandardOutput();
        result.err = process.readAllStandardError();
        return result;
    }

    // Follows a link at m_path, so after a test has turned Money.ini into a link this is the
    // content of the link's target.
    QByteArray stored() { return PlumoTest::contentOf(m_path); }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("Money.ini"));
        // The blanks around 130 and the three non-ASCII bytes in Note are there on purpose: read()
        // expects the blanks gone and the bytes unchanged, and write() expects the Note line to
        // survive a change to its neighbour.
        QVERIFY(PlumoTest::store(m_path, "[Money]\r\nYen = 130 \r\nNote=1\xe2\x82\xac\r\n"));
    }

    void read_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("out");
        // The key is "yen" here and "Yen" in the file, and read() asks for section "MONEY" where
        // the file has "Money": names match whatever their case.
        QTest::newRow("value") << "yen" << QByteArray("130\n");
        QTest::newRow("bytes as stored") << "Note" << QByteArray("1\xe2\x82\xac\n");
        // A missing entry is a successful read of an empty line, so scripts cannot tell it from an
        // empty value by the exit status.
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
        // The changed line is written anew without the blanks it had around "=" and at its end;
        // the other lines keep their bytes and their order.
        QCOMPARE(stored(), QByteArray("[Money]\r\nYen=131\r\nNote=1\xe2\x82\xac\r\n"));
        QCOMPARE(run({"read", m_path, "Money", "Yen"}).out, QByteArray("131\n"));
    }

    // A file that exists but cannot be read is an error, not an empty value: a script must
    // not take it for a missing entry. A missing file is still an empty line.
    void unreadable_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("no read permission") << "unreadable" << 1 << QByteArray("Permission denied");
        // Opening a FIFO for reading normally blocks until a writer comes, and none does here. A
        // program that waited would run into the 60 second limit of run() and show as exit status
        // -1.
        QTest::newRow("FIFO") << "fifo" << 1 << QByteArray("not supported");
        QTest::newRow("folder") << "folder" << 1 << QByteArray("Is a directory");
        QTest::newRow("missing file") << "missing" << 0 << QByteArray();
    }

    void unreadable()
    {
        QFETCH(QString, kind);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, message);
        // Root may read a file whatever its permission bits say, so this row proves something only
        // as an ordinary user.
        if (kind == u"unreadable" && PlumoTest::rerunUnprivileged())
            return;
        const QByteArray name = QFile::encodeName(m_path);
        if (kind == u"unreadable") {
            QVERIFY(QFile::setPermissions(m_path, QFile::WriteOwner));
        } else {
            QVERIFY(QFile::remove(m_path));
            if (kind == u"fifo")
                QVERIFY(::mkfifo(name.constData(), 0644) == 0);
            if (kind == u"folder")
                QVERIFY(QDir().mkpath(m_path));
        }
        const Run result = run({"read", m_path, "Money", "Yen"});
        // Clears the name before the checks, since a failing check returns at once and would leave
        // a folder or FIFO where init() stores the next Money.ini. rmdir() handles the folder,
        // remove() the other kinds; the call that does not fit simply fails.
        QDir().rmdir(m_path);
        QFile::remove(m_path);
        QCOMPARE(result.exitCode, exitCode);
        if (exitCode == 0) {
            QCOMPARE(result.out, QByteArray("\n"));
            QCOMPARE(result.err, QByteArray());
            return;
        }
        QCOMPARE(result.out, QByteArray());
        QVERIFY2(result.err.startsWith("trelk-ini: Cannot read " + name) &&
                     result.err.contains(message),
                 result.err.constData());
    }

    // "--" ends the options: what follows is a file name, even one that starts with a dash,
    // and "--" itself never becomes a file.
    void endOfOptions()
    {
        // The name has to be relative to begin with a dash, hence the working directory passed to
        // run().
        QCOMPARE(
            run({"write", "--", "-x.ini", "S", "K", "V"}, RLIM_INFINITY, m_dir.path()).exitCode, 0);
        const Run read = run({"read", "--", "-x.ini", "S", "K"}, RLIM_INFINITY, m_dir.path());
        QCOMPARE(read.exitCode, 0);
        QCOMPARE(read.out, QByteArray("V\n"));
        // With "--" taken as the end of the options, only three arguments remain where write needs
        // four: S would be the file, and the value is missing. Counting "--" as the file would
        // have made this a valid write.
        const Run missing = run({"write", "--", "S", "K", "V"}, RLIM_INFINITY, m_dir.path());
        QCOMPARE(missing.exitCode, 2);
        QVERIFY2(missing.err.contains("write needs FILE"), missing.err.constData());
        QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("--"))));
    }

    // While the write waits for another writer's lock, the file's name is replaced by a link
    // to another file. What was checked before the wait is checked again: the write goes to
    // the file the name leads to now, and the link stays a link.
    void linkAppearsDuringWait()
    {
        const QString other = m_dir.filePath(QStringLiteral("other.ini"));
        QVERIFY(PlumoTest::store(other, "[Other]\r\n"));
        // Must name the same lock file that trelk-ini uses for Money.ini: a dot, the file name,
        // then ".lock". With another name the writer would not wait at all.
        PlumoTest::LockHolder holder(m_dir.filePath(QStringLiteral(".Money.ini.lock")));
        QVERIFY(holder.isHolding());
        QProcess writer;
        writer.start(QStringLiteral(TRELK_INI), {"write", m_path, "S", "B", "2"});
        QVERIFY(writer.waitForStarted());
        // Time for the writer to start and reach the held lock, so that the swap of the file for a
        // link falls into its wait.
        QTest::qWait(300);
        QVERIFY(QFile::remove(m_path));
        QVERIFY(::symlink("other.ini", QFile::encodeName(m_path).constData()) == 0);
        holder.release();
        QVERIFY(writer.waitForFinished(10000));
        QCOMPARE(writer.exitCode(), 0);
        // Both results are taken before the clean-up and checked after it, so that a failing check
        // leaves no link through which the next init() could store into other.ini.
        const bool stillALink = QFileInfo(m_path).isSymLink();
        const QByteArray written = stored();
        QFile::remove(m_path);
        QFile::remove(other);
        QVERIFY(stillALink);
        QCOMPARE(written, QByteArray("[Other]\r\n[S]\r\nB=2\r\n"));
    }

    // trelk-ini killed at any moment while it rewrites a settings file with a second name in
    // place: what Plumo's reader reads afterwards is the old file or the new, and the next
    // write finds it so. Driven by a seed; bounded in runs and time.
    void killedWriteOfALinkedFile()
    {
        // Built to be slow to rewrite yet readable: about 900,000 bytes, which the new value
        // lengthens by 59,994 (60,000 digits in place of 6) to about 960,000, still below the
        // 1,048,576 bytes that the reader is allowed further down. The mark at the very end shows
        // whether the tail is whole.
        QByteArray old = "[Money]\r\nYen=157.35\r\n";
        while (old.size() < 900'000)
            old += "; rates of the day, kept for the record\r\n";
        old += "[End]\r\nMark=old\r\n";
        const QString second = m_dir.filePath(QStringLiteral("Second.ini"));
        // Starts afresh with one file under two names. Both old names go first, because link()
        // fails when the second name already exists.
        const auto linked = [&] {
            QFile::remove(m_path);
            QFile::remove(second);
            return PlumoTest::store(m_path, old) &&
                   ::link(QFile::encodeName(m_path).constData(),
                          QFile::encodeName(second).constData()) == 0;
        };
        // A long value moves everything after it, so that any mix of old and new shows.
        const QString value(60'000, u'9');
        const QStringList write{"write", m_path, "Money", "Yen", value};
        QVERIFY(linked());
        // One undisturbed run supplies both the expected new content and the time that the moments
        // of the kills are scaled to.
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(run(write).exitCode, 0);
        const QByteArray fresh = stored();
        const qint64 runUs = clock.nsecsElapsed() / 1000;

        // Printed with the round when a check fails, so that the same random draws can be
        // repeated; the delays also depend on the run time measured above.
        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        QDeadlineTimer deadline(60'000);
        for (int round = 0; round < 200 && !deadline.hasExpired(); ++round) {
            QVERIFY(linked());
            QProcess writer;
            writer.start(QStringLiteral(TRELK_INI), write);
            QVERIFY(writer.waitForStarted());
            // The rewrite comes at the end of the run, after the start-up.
            const qint64 delayUs = runUs / 2 + random.bounded(quint32(runUs * 6 / 10));
            // Splits microseconds into seconds and nanoseconds: 1,250,000 becomes 1 s and
            // 250,000,000 ns, as tv_nsec must stay below one second.
            const timespec pause{time_t(delayUs / 1'000'000), long(delayUs % 1'000'000) * 1000};
            ::nanosleep(&pause, nullptr);
            ::kill(pid_t(writer.processId()), SIGKILL);
            // The child has to be gone before the file is read, or the read could meet a write
            // still under way.
            writer.waitForFinished();

            // Uses the reader's own function and not stored(), because the promise is about what
            // the reader returns, not about the raw bytes on disk.
            const Trelk::FileContent read = Trelk::ReadFile(QFile::encodeName(m_path), 1 << 20);
            QVERIFY2(read.content == old || read.content == fresh,
                     qPrintable(QStringLiteral("round %1 of seed %2: %3 bytes, neither old nor new")
                                    .arg(round)
                                    .arg(seed)
                                    .arg(read.content.size())));
            QCOMPARE(run({"write", m_path, "End", "Mark", "next"}).exitCode, 0);
            // Written through the first name and read through the second: had the write replaced
            // the file instead of rewriting it in place, Second.ini would still lack the new mark.
            const QByteArray next = PlumoTest::contentOf(second);
            QVERIFY(next.endsWith("[End]\r\nMark=next\r\n"));
            QVERIFY(next.startsWith("[Money]\r\nYen=157.35\r\n") ||
                    next.startsWith("[Money]\r\nYen=" + value.toLatin1() + "\r\n"));
        }
    }

    void failedWrite_data()
    {
        QTest::addColumn<QString>("file"); // "" for the test's Money.ini
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("message");
        const QStringList yen{"Money", "Yen", "131"};
        // Written as it stands, this value would end its line early and add "[X]" as a section
        // header.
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
        QTest::newRow("lock file is another name of the file")
            << ""
            << "lock is the file" << yen << QByteArray("is another name of this same file");
        QTest::newRow("another user's link in a shared folder")
            << "shared link"
            << "" << yen << QByteArray("that another user put in a shared folder");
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
        const QString link = m_dir.filePath(QStringLiteral("shared/Money.ini"));
        // The empty name stays empty and the folder gets a trailing slash, so neither contains a
        // file name to write to; the other rows lead to Money.ini, directly or through the link.
        const QString target = file == u"empty"         ? QString()
                               : file == u"folder"      ? m_dir.path() + u'/'
                               : file == u"shared link" ? link
                                                        : m_path;
        const QString lock = m_dir.filePath(QStringLiteral(".Money.ini.lock"));
        // Runs on each way out, including a failed check or a skip, so the planted files do not
        // reach the next row.
        const auto removeMade = qScopeGuard([&] {
            // The writers' own lock file stays for the rows that follow, as a write leaves it.
            if (fault == u"lock is the file" && QFile::remove(lock))
                QFile(lock).open(QIODevice::WriteOnly);
            QDir(m_dir.filePath(QStringLiteral("shared"))).removeRecursively();
        });
        if (fault == u"lock is the file") {
            // Earlier rows leave a lock file, and link() would fail on an existing name.
            QFile::remove(lock);
            QVERIFY(::link(QFile::encodeName(m_path).constData(),
                           QFile::encodeName(lock).constData()) == 0);
        }
        if (file == u"shared link") {
            // A folder like /tmp, with a link that another user put there to this user's file.
            if (::geteuid() != 0)
                QSKIP("only root can give a link to another user");
            const QByteArray shared = QFile::encodeName(QFileInfo(link).path());
            // The mode is set by chmod() because mkdir() would have the umask take bits from it.
            // 01777 lets everyone write while the sticky bit keeps users from removing each
            // other's files.
            QVERIFY(::mkdir(shared.constData(), 0700) == 0 &&
                    ::chmod(shared.constData(), 01777) == 0);
            QVERIFY(::symlink(QFile::encodeName(m_path).constData(),
                              QFile::encodeName(link).constData()) == 0);
            // lchown() changes the link itself; chown() would follow it and give away Money.ini.
            QVERIFY(::lchown(QFile::encodeName(link).constData(), 65533, 65533) == 0);
        }
        // Declared outside the branch so that the lock stays held until the test function ends,
        // well past the run. It is null for the other rows.
        std::unique_ptr<PlumoTest::LockHolder> holder;
        if (fault == u"busy") {
            holder = std::make_unique<PlumoTest::LockHolder>(
                m_dir.filePath(QStringLiteral(".Money.ini.lock")));
            QVERIFY(holder->isHolding());
        }
        // A write leaves the writers' lock file, whatever came of it: the folder is compared
        // with it there.
        if (!QFileInfo::exists(lock))
            QFile(lock).open(QIODevice::WriteOnly);
        // Both snapshots come after the set-up, so that any difference found later is the failed
        // write's doing.
        const QByteArray before = stored();
        const QStringList entries = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden);
        if (fault == u"read-only")
            QVERIFY(QFile::setPermissions(m_path, QFile::ReadOwner));
        // 16 bytes are less than the result needs: the three lines of the changed Money.ini take
        // 9, 9 and 11 bytes, 29 in all.
        const Run result = run(QStringList{"write", target} + arguments,
                               fault == u"size limit" ? 16 : RLIM_INFINITY);
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.startsWith("trelk-ini: ") && result.err.contains(message),
                 result.err.constData());
        // A message that does not name Money.ini must name the path as it was given. An empty path
        // has no name to look for.
        if (!target.isEmpty() && !result.err.contains(QFile::encodeName(m_path)))
            QVERIFY2(result.err.contains(QFile::encodeName(target)), result.err.constData());
        // The lock file is the program's own affair and may be mentioned only where it is itself
        // the cause.
        if (fault != u"lock is the file")
            QVERIFY2(!result.err.contains(".lock"), result.err.constData());
        QCOMPARE(stored(), before);
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden), entries);
        // An empty file name put into the lock file's pattern gives "..lock", here in the root
        // folder. The same slip inside the test's folder would show in the list of entries just
        // compared.
        QVERIFY(!QFileInfo::exists(QStringLiteral("/..lock")));
    }

    // The parent of this path is a regular file, so no folder can hold the new file or its lock.
    // Only failure with some message is asked for, not its wording.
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
        // "--help" counts only when it stands alone; with anything after it, it is reported like
        // an option that does not exist.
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
        // Errors and the usage text go to standard error alone, so a script that captures the
        // output does not take them for a value.
        QCOMPARE(result.out, QByteArray());
    }

    void helpAndVersion()
    {
        // Help that was asked for is a result, not an error: it goes to standard output with
        // status 0, unlike the usage text above.
        const Run help = run({"--help"});
        QCOMPARE(help.exitCode, 0);
        QCOMPARE(help.err, QByteArray());
        for (const char* part : {"usage: ", "Options:", "--version", "Exit status:", "Example:"})
            QVERIFY2(help.out.contains(part), part);

        const Run version = run({"--version"});
        QCOMPARE(version.exitCode, 0);
        // The version is joined to the text by the compiler, so PLUMO_VERSION has to be a string
        // literal, and the program must be built with the same one.
        QCOMPARE(version.out, QByteArray("trelk-ini " PLUMO_VERSION "\n"));
    }
};

// Needs no display, only the core application. The .moc file is included after the class because
// Q_OBJECT stands in a source file and not in a header.
QTEST_GUILESS_MAIN(TestTrelkIni)
#include "TestTrelkIni.moc"
