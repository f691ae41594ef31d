#pragma once

#include <cstdio>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace PlumoTest {

// Runs `body` in a forked child of this test program, whose exit status is what `body`
// returns; the parent goes on at once.
inline pid_t startChild(const std::function<int()>& body)
{
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(body());
    return pid;
}

// The child's exit status, or -1 when it did not exit by itself.
inline int waitForChild(pid_t pid)
{
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs `body` in a child and waits for it: its exit status.
inline int inChild(const std::function<int()>& body)
{
    return waitForChild(startChild(body));
}

} // namespace PlumoTest
