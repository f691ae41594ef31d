// Usage: startup_probe [--wayland | --close] IDLE_SECONDS PROGRAM [ARGUMENTS...]
// Starts PROGRAM on the X display of $DISPLAY (or, with --wayland, on the Wayland display
// of $WAYLAND_DISPLAY) and prints, on one line:
//   map_ms   milliseconds from the fork to the first MapNotify of a top-level window, or on
//            Wayland to the first commit of a buffer to the first xdg_surface's surface
//   rss_kb pss_kb   from /proc/PID/smaps_rollup, two seconds after the window mapped
//   cpu_ms   CPU time of all its threads over the IDLE_SECONDS that follow
// then ends PROGRAM. Watching MapNotify on the root window (no window manager runs on
// the benchmark's Xvfb) gives the map time to the microsecond, with no polling. On Wayland
// the program runs with WAYLAND_DEBUG=client, and the probe reads the time stamps (the
// wall clock's microseconds, in 32 bits) of the requests it sends; printing them costs the program
// some CPU time, so its idle figure there is not comparable with X11's.
// With --close (X11), the probe instead asks the window to close two seconds after it
// mapped, as a window manager does (WM_DELETE_WINDOW), waits for the program to end, and
// prints map_ms and the program's exit status: the run that instruction counts measure.
#include <X11/Xlib.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <poll.h>
#include <regex>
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

// The wall clock in microseconds, as libwayland stamps its debug lines.
std::uint64_t wallMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000000 +
           static_cast<std::uint64_t>(now.tv_nsec) / 1000;
}

// Reads the program's WAYLAND_DEBUG lines from `fd` until the first buffer is committed to
// the surface of its first xdg_surface; returns that line's time stamp (microseconds,
// modulo 2^32), or 0 when the program ended or the deadline passed first.
std::uint64_t firstWaylandFrame(int fd, pid_t pid, Clock::time_point deadline)
{
    static const std::regex xdgSurface(
        R"(get_xdg_surface\(new id xdg_surface@\d+, wl_surface@(\d+)\))");
    static const std::regex stamp(
        R"(^\[\s*(\d+)\.(\d{3})\]\s+-> wl_surface@(\d+)\.(attach|commit)\((.*)\))");
    std::string pending;
    std::string surface;
    bool attached = false;
    char buffer[65536];
    while (Clock::now() < deadline) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, 50) <= 0) {
            if (exited(pid)) {
                return 0;
            }
            continue;
        }
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) {
            return 0;
        }
        pending.append(buffer, static_cast<std::size_t>(got));
        std::size_t end = 0;
        while ((end = pending.find('\n')) != std::string::npos) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            std::smatch match;
            if (surface.empty() && std::regex_search(line, match, xdgSurface)) {
                surface = match[1];
            } else if (!surface.empty() && std::regex_search(line, match, stamp) &&
                       match[3] == surface) {
                if (match[4] == "attach") {
                    attached = match[5].str().rfind("nil", 0) != 0;
                } else if (attached) {
                    return std::stoull(match[1]) * 1000 + std::stoull(match[2]);
                }
            }
        }
    }
    return 0;
}

// Two seconds after the first window: memory, then CPU time over the idle seconds; prints
// the figures and ends the program.
int measure(pid_t pid, double mapMs, int idleSeconds, const char* program)
{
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
        std::fprintf(stderr, "startup_probe: %s ended while it was measured\n", program);
        return 1;
    }
    std::printf("map_ms=%.1f rss_kb=%ld pss_kb=%ld cpu_ms=%.2f\n", mapMs, memory.rssKb,
                memory.pssKb, static_cast<double>(cpuAfter - cpuBefore) / 1e6);
    return 0;
}

// Keeps reading and dropping the program's debug output, so that it never blocks on a
// full pipe.
void drain(int fd)
{
    std::thread([fd] {
        char buffer[65536];
        while (read(fd, buffer, sizeof buffer) > 0) {
        }
        close(fd);
    }).detach();
}

int probeWayland(int idleSeconds, char** command)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        std::perror("pipe");
        return 2;
    }
    setenv("WAYLAND_DEBUG", "client", 1);
    const std::uint64_t startedUs = wallMicroseconds();
    const auto started = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("fork");
        return 2;
    }
    if (pid == 0) {
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        execv(command[0], command);
        std::perror(command[0]);
        _exit(127);
    }
    close(pipeFds[1]);
    const std::uint64_t frameUs =
        firstWaylandFrame(pipeFds[0], pid, started + std::chrono::seconds(30));
    drain(pipeFds[0]);
    if (frameUs == 0) {
        std::fprintf(stderr, "startup_probe: %s showed no window\n", command[0]);
        stop(pid);
        return 1;
    }
    // The stamps are the wall clock's microseconds cut to 32 bits: compare modulo 2^32.
    constexpr std::uint64_t wrap = std::uint64_t{1} << 32;
    const std::uint64_t elapsedUs = (frameUs + wrap - startedUs % wrap) % wrap;
    return measure(pid, static_cast<double>(elapsedUs) / 1000.0, idleSeconds, command[0]);
}

// Two seconds after the window mapped, closes it the way a window manager does and waits
// (up to two minutes: the program may run under valgrind) for the program to end.
int closeAndWait(Display* display, Window window, pid_t pid, double mapMs, const char* program)
{
    std::this_thread::sleep_for(std::chrono::seconds(2));
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    const auto deadline = Clock::now() + std::chrono::minutes(2);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) != pid) {
        if (Clock::now() > deadline) {
            std::fprintf(stderr, "startup_probe: %s did not end after its window closed\n",
                         program);
            stop(pid);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    XCloseDisplay(display);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::printf("map_ms=%.1f exit=%d\n", mapMs, code);
    return code == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const bool wayland = argc > 1 && std::strcmp(argv[1], "--wayland") == 0;
    const bool closeWindow = argc > 1 && std::strcmp(argv[1], "--close") == 0;
    if (wayland || closeWindow) {
        --argc;
        ++argv;
    }
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: %s [--wayland | --close] IDLE_SECONDS PROGRAM [ARGUMENTS...]\n",
                     argv[0]);
        return 2;
    }
    const int idleSeconds = std::atoi(argv[1]);
    if (wayland) {
        return probeWayland(idleSeconds, argv + 2);
    }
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

    const auto deadline = started + std::chrono::seconds(120);
    bool mapped = false;
    Clock::time_point mappedAt;
    Window window = 0;
    while (!mapped) {
        while (!mapped && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && event.xmap.override_redirect == False) {
                mappedAt = Clock::now();
                window = event.xmap.window;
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
            std::fprintf(stderr, "startup_probe: %s showed no window in two minutes\n", argv[2]);
            stop(pid);
            return 1;
        }
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, 50);
    }
    const double mapMs = std::chrono::duration<double, std::milli>(mappedAt - started).count();
    if (closeWindow) {
        return closeAndWait(display, window, pid, mapMs, argv[2]);
    }
    XCloseDisplay(display);
    return measure(pid, mapMs, idleSeconds, argv[2]);
}
