// Usage: startup_probe IDLE_SECONDS PROGRAM [ARGUMENTS...]
// Starts PROGRAM on the X display of $DISPLAY and prints, on one line:
//   map_ms   milliseconds from the fork to the first MapNotify of a top-level window
//   rss_kb pss_kb   from /proc/PID/smaps_rollup, two seconds after the window mapped
//   cpu_ms   CPU time of all its threads over the IDLE_SECONDS that follow
// then ends PROGRAM. Watching MapNotify on the root window (no window manager runs on
// the benchmark's Xvfb) gives the map time to the microsecond, with no polling.
#include <X11/Xlib.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Memory
{
    long rssKb = -1;
    long pssKb = -1;
};

Memory readMemory(pid_t pid)
{
    Memory memory;
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name;
        long kb = 0;
        fields >> name >> kb;
        if (name == "Rss:") {
            memory.rssKb = kb;
        } else if (name == "Pss:") {
            memory.pssKb = kb;
        }
    }
    return memory;
}

// CPU time of every thread in nanoseconds (first field of each task's schedstat), finer
// than the clock ticks of /proc/PID/stat.
long long readCpuNs(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (dir == nullptr) {
        return -1;
    }
    long long total = 0;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') {
            continue;
        }
        std::ifstream in(tasks + "/" + entry->d_name + "/schedstat");
        long long ns = 0;
        if (in >> ns) {
            total += ns;
        }
    }
    closedir(dir);
    return total;
}

bool exited(pid_t pid)
{
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (exited(pid)) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s IDLE_SECONDS PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    const int idleSeconds = std::atoi(argv[1]);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "startup_probe: cannot open the X display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto started = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("fork");
        return 2;
    }
    if (pid == 0) {
        close(ConnectionNumber(display));
        execv(argv[2], argv + 2);
        std::perror(argv[2]);
        _exit(127);
    }

    const auto deadline = started + std::chrono::seconds(30);
    bool mapped = false;
    Clock::time_point mappedAt;
    while (!mapped) {
        while (!mapped && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && event.xmap.override_redirect == False) {
                mappedAt = Clock::now();
                mapped = true;
            }
        }
        if (mapped) {
            break;
        }
        if (exited(pid)) {
            std::fprintf(stderr, "startup_probe: %s ended before showing a window\n", argv[2]);
            return 1;
        }
        if (Clock::now() > deadline) {
            std::fprintf(stderr, "startup_probe: %s showed no window in 30 s\n", argv[2]);
            stop(pid);
            return 1;
        }
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, 50);
    }
    XCloseDisplay(display);

    std::this_thread::sleep_for(std::chrono::seconds(2));
    const Memory memory = readMemory(pid);
    const long long cpuBefore = readCpuNs(pid);
    std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
    const long long cpuAfter = readCpuNs(pid);
    const bool alive = !exited(pid);
    if (alive) {
        stop(pid);
    }
    if (!alive || memory.rssKb < 0 || cpuBefore < 0 || cpuAfter < 0) {
        std::fprintf(stderr, "startup_probe: %s ended while it was measured\n", argv[2]);
        return 1;
    }

    const double mapMs = std::chrono::duration<double, std::milli>(mappedAt - started).count();
    std::printf("map_ms=%.1f rss_kb=%ld pss_kb=%ld cpu_ms=%.2f\n", mapMs, memory.rssKb,
                memory.pssKb, static_cast<double>(cpuAfter - cpuBefore) / 1e6);
    return 0;
}
