// trelk-eval: reads one expression per line from standard input and writes, for each, the
// text that follows "=" on the calculator's tape.

#include "engine/Evaluator.h"
#include "engine/NumberText.h"
#include "engine/Utf8.h"

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <unistd.h>

#ifndef PLUMO_VERSION
#define PLUMO_VERSION "unknown"
#endif

namespace {

// Kept free of Qt and of iostreams so that the tool starts as fast as a shell calculator.

constexpr const char* kUsage =
    "Usage: trelk-eval [--decimal , | --decimal .]\n"
    "Reads one expression per line from standard input and writes each result on a line of\n"
    "its own to standard output, as the calculator's tape shows it after \"=\".\n"
    "\n"
    "Options:\n"
    "  --decimal SEP, --decimal=SEP\n"
    "                 the decimal separator of input and results, \",\" or \".\"; by default\n"
    "                 the one of the locale named by LC_ALL, LC_NUMERIC or LANG\n"
    "  -h, --help     show this help and exit\n"
    "  --version      show the version and exit\n"
    "\n"
    "Exit status:\n"
    "  0  every line was read and its result written (a result may be an ERREUR text)\n"
    "  1  standard input could not be read, standard output could not be written, a line\n"
    "     was longer than 16 MiB (the lines before it are answered), or memory ran out\n"
    "  2  bad arguments\n"
    "\n"
    "Example:\n"
    "  $ printf '2*-3+1,5\\n1/0\\n' | trelk-eval --decimal ,\n"
    "  -4,5\n"
    "  ERREUR division par 0\n";

bool writeAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        text.remove_prefix(std::size_t(written));
    }
    return true;
}

void complain(const std::string& message)
{
    writeAll(STDERR_FILENO, "trelk-eval: " + message + "\n");
}

int badArguments(const std::string& message)
{
    complain(message);
    complain("try 'trelk-eval --help'");
    return 2;
}

// The name of the locale that LC_NUMERIC comes from, as the C library looks it up.
std::string localeName()
{
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return value;
    }
    return "C";
}

char16_t localeSeparator()
{
    if (!std::setlocale(LC_NUMERIC, "")) {
        // The panels take their separator from Qt, which knows locales the C library may
        // not have installed: say which one is used rather than disagree silently.
        complain("the locale \"" + localeName() +
                 "\" is not installed; using \".\" as the decimal separator (choose one with "
                 "--decimal , or --decimal .)");
        return u'.';
    }
    const std::lconv* conventions = std::localeconv();
    return conventions && std::strcmp(conventions->decimal_point, ",") == 0 ? u',' : u'.';
}

// Results are gathered and written in large blocks; before each blocking read the pending
// ones go out, so that a user typing at the terminal sees each result at once.
class Output
{
public:
    void line(std::string_view text)
    {
        m_buffer.append(text);
        m_buffer += '\n';
        if (m_buffer.size() >= kBlock)
            flush();
    }
    void flush()
    {
        if (m_failed == 0 && !writeAll(STDOUT_FILENO, m_buffer))
            m_failed = errno;
        m_buffer.clear();
    }
    int failed() const { return m_failed; }

private:
    static constexpr std::size_t kBlock = std::size_t{64} * 1024;
    std::string m_buffer;
    int m_failed = 0;
};

class Lines
{
public:
    // A longer line is not kept: reading stops there.
    static constexpr std::size_t kLongest = std::size_t{16} * 1024 * 1024;

    // `evaluated` counts the lines evaluated.
    Lines(char16_t separator, Output& output, std::size_t& evaluated)
        : m_separator(separator), m_output(output), m_evaluated(evaluated)
    {}

    // A line ends at LF; any CRs just before it belong to the line end.
    void evaluate(std::string_view line)
    {
        while (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        std::u16string text = Trelk::Utf8ToUtf16(line);
        // A very long line is no longer needed in UTF-8 once it is converted.
        if (line.data() == m_pending.data() && m_pending.capacity() > kKeep)
            std::string().swap(m_pending);
        const Trelk::Value result = Trelk::Evaluate(text, m_separator);
        std::u16string().swap(text);
        m_output.line(Trelk::Utf16ToUtf8(Trelk::ValueToText(result, m_separator)));
        ++m_evaluated;
    }

    // False when a line is longer than kLongest.
    bool feed(std::string_view block)
    {
        std::size_t end;
        while ((end = block.find('\n')) != std::string_view::npos) {
            if (m_pending.size() + end > kLongest)
                return false;
            if (m_pending.empty()) {
                evaluate(block.substr(0, end));
            } else {
                m_pending.append(block.substr(0, end));
                evaluate(m_pending);
                m_pending.clear();
            }
            block.remove_prefix(end + 1);
        }
        if (m_pending.size() + block.size() > kLongest)
            return false;
        m_pending.append(block);
        return true;
    }

    // The last line may lack its LF.
    void finish()
    {
        if (!m_pending.empty())
            evaluate(m_pending);
    }

private:
    static constexpr std::size_t kKeep = std::size_t{1024} * 1024;
    char16_t m_separator;
    Output& m_output;
    std::string m_pending;
    std::size_t& m_evaluated;
};

} // namespace

int run(int argc, char** argv, Output& output, std::size_t& evaluated)
{
    char16_t separator = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::string_view value;
        if (arg == "--decimal") {
            if (i + 1 >= argc)
                return badArguments(R"(--decimal needs a value: "," or ".")");
            value = argv[++i];
        } else if (arg.substr(0, 10) == "--decimal=") {
            value = arg.substr(10);
        } else if (arg == "-h" || arg == "--help") {
            return writeAll(STDOUT_FILENO, kUsage) ? 0 : 1;
        } else if (arg == "--version") {
            return writeAll(STDOUT_FILENO, "trelk-eval " PLUMO_VERSION "\n") ? 0 : 1;
        } else {
            return badArguments("unknown argument '" + std::string(arg) + "'");
        }
        if (value != "," && value != ".")
            return badArguments("bad value '" + std::string(value) +
                                R"(' for --decimal: the separator is "," or ".")");
        separator = value == "," ? u',' : u'.';
    }
    if (separator == 0)
        separator = localeSeparator();

    Lines reader(separator, output, evaluated);
    // Left uninitialised: only the pages that a read fills are ever touched.
    constexpr std::size_t kBlock = std::size_t{256} * 1024;
    const auto block = std::make_unique_for_overwrite<char[]>(kBlock);
    while (true) {
        const ssize_t got = ::read(STDIN_FILENO, block.get(), kBlock);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            output.flush();
            complain(std::string("cannot read standard input: ") + std::strerror(error));
            return 1;
        }
        if (got == 0)
            break;
        const bool fed = reader.feed(std::string_view(block.get(), std::size_t(got)));
        output.flush();
        if (!fed) {
            complain("line " + std::to_string(evaluated + 1) +
                     " is longer than 16 MiB, the longest line evaluated; stopped there");
            return 1;
        }
        if (output.failed() != 0)
            break;
    }
    reader.finish();
    output.flush();
    if (output.failed() != 0) {
        complain(std::string("cannot write standard output: ") + std::strerror(output.failed()));
        return 1;
    }
    return 0;
}

int main(int argc, char** argv)
{
    // A file-size limit then fails the write with EFBIG instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    Output output;
    std::size_t evaluated = 0;
    try {
        return run(argc, argv, output, evaluated);
    } catch (const std::bad_alloc&) {
        // The results so far are kept; the message is built without the heap.
        output.flush();
        char message[80];
        std::snprintf(message, sizeof message, "trelk-eval: out of memory on line %zu\n",
                      evaluated + 1);
        writeAll(STDERR_FILENO, message);
        return 1;
    }
}
