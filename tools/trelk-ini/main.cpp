// trelk-ini: reads or writes one entry of a settings file with the library's own routines.
#include "settings/Profile.h"

#include <QFile>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

constexpr const char* Usage = "usage: trelk-ini read FILE SECTION KEY\n"
                              "       trelk-ini write FILE SECTION KEY VALUE\n"
                              "       trelk-ini --help | --version\n";

int usage(const char* problem = nullptr, const char* argument = nullptr)
{
    if (problem)
        std::fprintf(stderr, "trelk-ini: %s%s%s%s\n", problem, argument ? " \"" : "",
                     argument ? argument : "", argument ? "\"" : "");
    std::fputs(Usage, stderr);
    return 2;
}

int help()
{
    std::fputs(Usage, stdout);
    std::fputs("\n"
               "Reads or writes one entry of a Plumo settings file (Tessel.ini, Money.ini)\n"
               "the way Plumo itself does.\n"
               "\n"
               "  read   prints the value of KEY in SECTION and a line end; a missing file,\n"
               "         section or key prints an empty line. Names match without regard\n"
               "         to ASCII case.\n"
               "  write  sets KEY in SECTION to VALUE, creating the file or the section when\n"
               "         needed. The file is replaced in one step; a link is followed to its\n"
               "         final target, which gets the new content, and a file with several\n"
               "         names (hard links) is rewritten in place. While another program\n"
               "         writes the file, this waits at most 2 seconds, then fails. A change\n"
               "         that would make the file larger than 1 MiB is refused.\n"
               "\n"
               "Options:\n"
               "  --help     shows this text\n"
               "  --version  shows the version\n"
               "\n"
               "Exit status:\n"
               "  0  success\n"
               "  1  the file could not be written (the reason goes to standard error; the\n"
               "     file is left as it was), another program kept writing it, the value\n"
               "     could not be printed, or memory ran out\n"
               "  2  wrong arguments\n"
               "\n"
               "Example:\n"
               "  trelk-ini write ~/.local/lib/plumo/Money.ini Money Yen 157.35\n"
               "  trelk-ini read ~/.local/lib/plumo/Money.ini Money Yen\n",
               stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

int run(int argc, char** argv)
{
    if (argc < 2)
        return usage("no command given");
    const char* command = argv[1];
    if (argc == 2 && std::strcmp(command, "--help") == 0)
        return help();
    if (argc == 2 && std::strcmp(command, "--version") == 0) {
        std::puts("trelk-ini " PLUMO_VERSION);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
    const bool reading = std::strcmp(command, "read") == 0;
    const bool writing = std::strcmp(command, "write") == 0;
    if (!reading && !writing)
        return usage(command[0] == '-' ? "unknown option" : "unknown command", command);
    const int expected = reading ? 5 : 6;
    if (argc < expected)
        return usage(reading ? "read needs FILE, SECTION and KEY"
                             : "write needs FILE, SECTION, KEY and VALUE");
    if (argc > expected)
        return usage("unexpected argument", argv[expected]);

    const QString path = QFile::decodeName(argv[2]);
    if (reading) {
        const QByteArray value = Trelk::Profile::readBytes(path, argv[3], argv[4]);
        std::fwrite(value.constData(), 1, size_t(value.size()), stdout);
        std::fputc('\n', stdout);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
    Trelk::UserMessage error;
    if (!Trelk::Profile::writeBytes(path, argv[3], argv[4], argv[5], &error)) {
        // The tool speaks English, as its usage text and manual page do.
        std::fprintf(stderr, "trelk-ini: %s\n", error.text('B').toLocal8Bit().constData());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Under a file-size limit a write then fails with EFBIG and says so.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("trelk-ini: out of memory\n", stderr);
        return 1;
    }
}
