/*
 * Runs RewriteInPlace on real descriptors and checks both the bytes left behind and what the
 * returned FileError says about them. The table behind rewrite() mixes rewrites that succeed with
 * ones stopped by a size limit or a file seal, and a failed row must end with the old bytes back.
 * oldContentUnknown() passes no old content, so there only the point of failure decides whether
 * the bytes survive.
 */
#include "storage/InPlaceFile.h"
#include "tests/support/FileSizeLimit.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

using Trelk::FileError;
using Trelk::RewriteInPlace;

namespace {

// Reads with pread from offset 0, so the descriptor's own position neither matters nor moves. At
// most 4096 bytes come back, and a failed read looks the same as an empty file.
QByteArray contentOf(int fd)
{
    QByteArray content(4096, Qt::Uninitialized);
    const ssize_t n = ::pread(fd, content.data(), size_t(content.size()), 0);
    content.truncate(n < 0 ? 0 : n);
    return content;
}

} // namespace

class TestInPlaceFile : public QObject
{
    Q_OBJECT

private slots:
    // The file keeps its identity and gets the new content, or keeps the old one.
    void rewrite_data()
    {
        QTest::addColumn<QByteArray>("old");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("error"); // 0: the rewrite succeeds
        const QByteArray old = "\r\n1+1=2\r\n2+2=4\r\n";
        QTest::newRow("longer") << old << QByteArray("\r\n1+1=2\r\n2+2=4\r\n3+3=6\r\n") << QString()
                                << 0;
        QTest::newRow("shorter") << old << QByteArray("\r\n5=5\r\n") << QString() << 0;
        QTest::newRow("empty") << old << QByteArray() << QString() << 0;
        // The old 16 bytes fit under the limit of 50 that rewrite() sets, the new 100 do not.
        QTest::newRow("over the file-size limit")
            << old << QByteArray(100, 'x') << QStringLiteral("size limit") << int(EFBIG);
        // Fails after the new content is written: the file may not shrink.
        QTest::newRow("fails part way")
            << old << QByteArray("\r\n5=5\r\n") << QStringLiteral("no shrinking") << int(EPERM);
    }

    void rewrite()
    {
        QFETCH(QByteArray, old);
        QFETCH(QByteArray, content);
        QFETCH(QString, fault);
        QFETCH(int, error);
        const bool sealed = fault == u"no shrinking";
        // Seals need a memory file. The ordinary file is shared by the rows, hence O_TRUNC:
        // "longer" leaves 23 bytes, and writing 16 over them would keep 7 stale ones.
        const int fd = sealed ? ::memfd_create("tape", MFD_CLOEXEC | MFD_ALLOW_SEALING)
                              : ::open(QFile::encodeName(target()).constData(),
                                       O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        QVERIFY(fd >= 0);
        // The check macros return from the function when they fail, so a guard closes the
        // descriptor on every way out.
        const auto closing = qScopeGuard([fd] { ::close(fd); });
        QCOMPARE(::pwrite(fd, old.constData(), size_t(old.size()), 0), ssize_t(old.size()));
        if (sealed)
            QCOMPARE(::fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK), 0);

        FileError failure;
        if (fault == u"size limit") {
            const PlumoTest::FileSizeLimit limit(50);
            QVERIFY(limit.isSet());
            failure = RewriteInPlace(fd, target(), old, content);
        } else {
            failure = RewriteInPlace(fd, target(), old, content);
        }

        // The rollback copy lasts only while the rewrite runs.
        QVERIFY(!QFile::exists(Trelk::RollbackPath(target())));
        if (error == 0) {
            QVERIFY2(!failure.failed(), std::strerror(failure.code));
            QCOMPARE(contentOf(fd), content);
            return;
        }
        QCOMPARE(failure.step, FileError::Step::Rewrite);
        QCOMPARE(failure.code, error);
        QVERIFY(failure.oldContentKept);
        QCOMPARE(contentOf(fd), old);
    }

    // Without the old content nothing can be put back, and the failure says so; a failure
    // found before the first write still leaves the file as it was.
    void oldContentUnknown()
    {
        const int fd = ::memfd_create("tape", MFD_CLOEXEC | MFD_ALLOW_SEALING);
        QVERIFY(fd >= 0);
        const auto closing = qScopeGuard([fd] { ::close(fd); });
        const QByteArray old = "\r\n1+1=2\r\n2+2=4\r\n";
        QCOMPARE(::pwrite(fd, old.constData(), size_t(old.size()), 0), ssize_t(old.size()));
        // Sealed only after the write above, which grows the file from 0 to 16 bytes and would
        // itself be refused under F_SEAL_GROW.
        QCOMPARE(::fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW), 0);

        // 17 bytes do not fit in a file sealed at 16, and this must come out before any byte is
        // changed.
        const FileError longer = RewriteInPlace(fd, target(), std::nullopt, old + "x");
        QVERIFY(longer.failed());
        QVERIFY(longer.oldContentKept);
        QCOMPARE(contentOf(fd), old);

        // Two bytes need no growth, so the refusal comes only when the file has to shrink from 16.
        const FileError shorter = RewriteInPlace(fd, target(), std::nullopt, "\r\n");
        QVERIFY(shorter.failed());
        QVERIFY(!shorter.oldContentKept);
    }

private:
    QString target() const { return m_dir.filePath(QStringLiteral("tape")); }

    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestInPlaceFile)
#include "TestInPlaceFile.moc"
