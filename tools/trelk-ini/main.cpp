// trelk-ini: reads or writes one entry of a settings file with the library's own routines.
#include "settings/Profile.h"

#include <QFile>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>

namespace {

// Goes to standard error after a wrong call and to standard output as the head of the help text.
constexpr const char* Usage = "usage: trelk-ini read [--] FILE SECTION KEY\n"
                              "       trelk-ini write [--] FILE SECTION KEY VALUE\n"
                              "       trelk-ini --help | --version\n";

// Returns the exit status 2, so that callers can end with `return usage(...)`. The argument is put
// in quotes only when there is one: "unknown command" with "raed" prints `trelk-ini: unknown
// command "raed"`. Without a problem only the usage text is printed.
int usage(const char* problem = nullptr, const char* argument = nullptr)
{
    if (problem)
        std::fprintf(stderr, "trelk-ini: %s%s%s%s\n", problem, argument ? " \"" : "",
                     argument ? argument : "", argument ? "\"" : "");
    std::fputs(Usage, stderr);
    return 2;
}

// The tool speaks English, as its usage text and manual page do.
int failure(const Trelk::UserMessage& error)
{
    // The byte array from toLocal8Bit lives until the end of this statement, which is long enough
    // for fprintf to read it.
    std::fprintf(stderr, "trelk-ini: %s\n", error.text('B').toLocal8Bit().constData());
    return 1;
}

int help()
{
    std::fputs(Usage, stdout);
    // The limits of 1 MiB and 2 seconds are plain text here, so a change to the routines that keep
    // them has to be repeated in this text.
    std::fputs("\n"
               "Reads or writes one entry of a Plumo settings file (Tessel.ini, Money.ini)\n"
               "the way Plumo itself does.\n"
               "\n"
               "  read   prints the value of KEY in SECTION and a line end; a missing file,\n"
               "         section or key prints an empty line. Names match without regard\n"
               "         to ASCII case. A file that cannot be read (no permission, not a\n"
               "         regular file, larger than 1 MiB) is an error.\n"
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
               "  --         ends the options: what follows is FILE, SECTION, KEY (and VALUE)\n"
               "             even when it starts with a dash\n"
               "\n"
               "Exit status:\n"
               "  0  success\n"
               "  1  the file could not be read or written (the reason goes to standard\n"
               "     error; the file is left as it was, except when a rewrite in place of a\n"
               "     file with several names failed and its old content could not be put\n"
               "     back, which the reason then says), another program kept writing it,\n"
               "     the value could not be printed, or memory ran out\n"
               "  2  wrong arguments\n"
               "\n"
               "Example:\n"
               "  trelk-ini write ~/.local/lib/plumo/Money.ini Money Yen 157.35\n"
               "  trelk-ini read ~/.local/lib/plumo/Money.ini Money Yen\n",
               stdout);
    // Output is buffered, so a full disk may show only when it is flushed. ferror also catches an
    // earlier write that failed while the last flush succeeded.
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

int run(int argc, char** argv)
{
    if (argc < 2)
        return usage("no command given");
    const char* command = argv[1];
    // --help and --version count only when they stand alone; followed by anything else they end up
    // as an "unknown option".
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
    // "--" ends the options, so that a file named "-x" can be given.
    char** operands = argv + 2;
    // The program name and the command are not counted. For `read -- -x Money Yen` the count is 4,
    // and 3 once the "--" is dropped. Only a "--" in first place is dropped; a later one is an
    // operand.
    int count = argc - 2;
    if (count > 0 && std::strcmp(operands[0], "--") == 0) {
        ++operands;
        --count;
    }
    const int expected = reading ? 3 : 4;
    if (count < expected)
        return usage(reading ? "read needs FILE, SECTION and KEY"
                             : "write needs FILE, SECTION, KEY and VALUE");
    // With more operands than expected, operands[expected] is the first surplus one, and the
    // message names it.
    if (count > expected)
        return usage("unexpected argument", operands[expected]);

    // Only the path is decoded into a QString; section, key and value are passed on as the bytes
    // typed.
    const QString path = QFile::decodeName(operands[0]);
    Trelk::UserMessage error;
    if (reading) {
        const Trelk::Result<QByteArray> value =
            Trelk::Profile::readChecked(path, operands[1], operands[2]);
        // An error ends the run before anything is printed, so standard output stays empty.
        if (!value.ok())
            return failure(value.error);
        // Written by its length, not as a C string, so a zero byte in the value would not cut it
        // short.
        std::fwrite(value.value.constData(), 1, size_t(value.value.size()), stdout);
        std::fputc('\n', stdout);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
    // `error` is read only after a false return.
    if (!Trelk::Profile::writeBytes(path, operands[1], operands[2], operands[3], &error))
        return failure(error);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Under a file-size limit a write then fails with EFBIG and says so.
    std::signal(SIGXFSZ, SIG_IGN);
    // Running out of memory ends with status 1 and a fixed message, which needs no further memory
    // to build.
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("trelk-ini: out of memory\n", stderr);
        return 1;
    }
}
