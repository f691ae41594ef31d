/*
 * Runs the current test function again in a child process that has given up root. For a caller
 * that is not root, the two public rerun functions return false and the test goes on; as root they
 * look up a user and hand its ids to the shared helper, which forks, drops to them, starts this
 * same program and waits. The child makes the same call, is no longer root, gets false and so runs
 * the test body.
 */
#include "tests/support/Unprivileged.h"

#include <QByteArray>
#include <QProcess>
#include <QTest>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace PlumoTest {

namespace {

constexpr const char* RerunVariable = "PLUMO_TEST_UNPRIVILEGED_RERUN";

} // namespace

bool isUnprivilegedRerun()
{
    // Only the variable's presence counts, not its value.
    return std::getenv(RerunVariable) != nullptr;
}

namespace {

bool rerunAs(uid_t uid, gid_t gid, const char* who);

} // namespace

bool rerunUnprivileged()
{
    if (::geteuid() != 0)
        return false;
    const passwd* nobody = ::getpwnam("nobody");
    // QVERIFY2 leaves its function with a plain return, which a bool function cannot have; the
    // lambda takes that return, so the pointer is tested again below.
    [&] { QVERIFY2(nobody, "there is no user \"nobody\" to run this case as"); }();
    if (!nobody)
        return true;
    return rerunAs(nobody->pw_uid, nobody->pw_gid, "nobody");
}

bool rerunAsUser(const char* name)
{
    if (::geteuid() != 0)
        return false;
    if (!::getpwnam(name)) {
        const int made =
            QProcess::execute(QStringLiteral("useradd"),
                              {QStringLiteral("--system"), QStringLiteral("--no-create-home"),
                               QStringLiteral("--home-dir"), QStringLiteral("/nonexistent"),
                               QStringLiteral("--shell"), QStringLiteral("/usr/sbin/nologin"),
                               QString::fromLatin1(name)});
        [&] { QVERIFY2(made == 0, "useradd could not make the test's user"); }();
    }
    // Looked up afresh, since the account may have just been made.
    const passwd* user = ::getpwnam(name);
    [&] { QVERIFY2(user, "the test's user is missing"); }();
    if (!user)
        return true;
    return rerunAs(user->pw_uid, user->pw_gid, name);
}

namespace {

bool rerunAs(uid_t uid, gid_t gid, const char* who)
{

    // For the row "light" of a function f this gives "f:light", which QTest takes as an argument
    // to run that row alone.
    QByteArray selector = QTest::currentTestFunction();
    if (const char* tag = QTest::currentDataTag())
        selector += ':' + QByteArray(tag);
    char self[4096];
    // readlink writes no terminating zero, so one byte is kept back for it.
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    [&] { QVERIFY2(length > 0, "cannot find this test program's file"); }();
    if (length <= 0)
        return true;
    self[length] = '\0';

    // The child drops groups first and the user last: once setuid has given up root, the other two
    // calls would be refused.
    const pid_t child = ::fork();
    if (child == 0) {
        // Only async-signal-safe calls from here on: the parent may have threads.
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            ::_exit(126);
        ::setenv(RerunVariable, "1", 1);
        // The child's own temporary files go to a folder that "nobody" may write.
        ::setenv("TMPDIR", "/tmp", 1);
        char* argv[] = {self, selector.data(), nullptr};
        ::execv(self, argv);
        ::_exit(127);
    }
    [&] { QVERIFY2(child > 0, std::strerror(errno)); }();
    if (child <= 0)
        return true;
    int status = 0;
    // A signal can interrupt the wait, which is then begun again.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    const QByteArray outcome = WIFEXITED(status)
                                   ? "exit status " + QByteArray::number(WEXITSTATUS(status))
                                   : "signal " + QByteArray::number(WTERMSIG(status));
    [&] {
        QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0,
                 ("the case run as " + QByteArray(who) + " failed (" + outcome +
                  "; 126: cannot drop privileges, 127: cannot start the test program)")
                     .constData());
    }();
    // True after a failure too: it is already recorded here, and the caller must not run the body
    // as root.
    return true;
}

} // namespace

} // namespace PlumoTest
