#pragma once

#include <csignal>
#include <sys/resource.h>

namespace PlumoTest {

// Lowers the file-size limit of this process so that every write to a regular file past
// `room` bytes fails with EFBIG, also for root: a full disk as far as a writer can tell.
// SIGXFSZ is ignored meanwhile, so that the write fails instead of ending the program.
// Both come back when this goes.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t room = 0)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = room;
        m_set = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // False when the limit could not be set.
    bool isSet() const { return m_set; }

    // For a child process that is about to run another program (QProcess's child modifier):
    // the limit for good, inherited by that program.
    static void setForGood(rlim_t room)
    {
        const rlimit limit{room, room};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }

private:
    rlimit m_saved{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_set = false;
};

} // namespace PlumoTest
