/*
 * Forks a child that takes the lock, and talks to it over two pipes: the child writes one byte
 * once it holds the lock, and the parent closes its end of the other pipe to end it.
 */
#include "tests/support/LockHolder.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace PlumoTest {

LockHolder::LockHolder(const QString& path, int seconds)
{
    const QByteArray name = QFile::encodeName(path);
    int ready[2];
    int release[2];
    if (::pipe2(ready, O_CLOEXEC) != 0)
        return;
    if (::pipe2(release, O_CLOEXEC) != 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return;
    }
    m_child = ::fork();
    if (m_child == 0) {
        // Only async-signal-safe calls: the test program may have threads.
        ::close(ready[0]);
        ::close(release[1]);
        const int fd = ::open(name.constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
            ::_exit(1);
        if (::write(ready[1], "L", 1) != 1)
            ::_exit(1);
        pollfd released{release[0], POLLIN, 0};
        // Closing the parent's end wakes this poll, as does the parent's death; otherwise it ends
        // after `seconds`.
        while (::poll(&released, 1, seconds * 1000) < 0 && errno == EINTR) {
        }
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    m_release = release[1];
    char answer = 0;
    pollfd locked{ready[0], POLLIN, 0};
    // A child that fails closes the pipe without writing, so read() returns 0 and m_holding stays
    // false.
    if (m_child > 0 && ::poll(&locked, 1, 10000) == 1 && ::read(ready[0], &answer, 1) == 1)
        m_holding = answer == 'L';
    ::close(ready[0]);
}

LockHolder::~LockHolder()
{
    release();
}

void LockHolder::release()
{
    // Must come before waitpid, which would otherwise wait out the child's timeout, 20 seconds by
    // default.
    if (m_release >= 0) {
        ::close(m_release);
        m_release = -1;
    }
    if (m_child > 0) {
        int status = 0;
        while (::waitpid(m_child, &status, 0) < 0 && errno == EINTR) {
        }
        m_child = -1;
    }
    m_holding = false;
}

} // namespace PlumoTest
