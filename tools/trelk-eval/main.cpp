// trelk-eval: reads one expression per line from standard input and writes, for each, the
// text that follows "=" on the calculator's tape.

#include "engine/Evaluator.h"
#include "engine/NumberText.h"
#include "engine/Utf8.h"

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

namespace {

// Kept free of Qt so that the tool starts as fast as a shell calculator.
char16_t localeSeparator()
{
    std::setlocale(LC_NUMERIC, "");
    const std::lconv* conventions = std::localeconv();
    return conventions && std::strcmp(conventions->decimal_point, ",") == 0 ? u',' : u'.';
}

int usage(std::FILE* to, int status)
{
    std::fputs("Usage: trelk-eval [--decimal , | --decimal .]\n"
               "Reads one expression per line from standard input and writes each result.\n"
               "The decimal separator defaults to the locale's.\n",
               to);
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    // A file-size limit then fails the write with EFBIG instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    char16_t separator = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::string_view value;
        if (arg == "--decimal" && i + 1 < argc) {
            value = argv[++i];
        } else if (arg.substr(0, 10) == "--decimal=") {
            value = arg.substr(10);
        } else if (arg == "-h" || arg == "--help") {
            return usage(stdout, 0);
        } else {
            std::fprintf(stderr, "trelk-eval: unknown argument '%s'\n", argv[i]);
            return usage(stderr, 2);
        }
        if (value != "," && value != ".") {
            std::fprintf(stderr, "trelk-eval: the decimal separator must be ',' or '.'\n");
            return usage(stderr, 2);
        }
        separator = value == "," ? u',' : u'.';
    }
    if (separator == 0)
        separator = localeSeparator();

    std::ios::sync_with_stdio(false);
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const Trelk::Value result = Trelk::Evaluate(Trelk::Utf8ToUtf16(line), separator);
        std::cout << Trelk::Utf16ToUtf8(Trelk::ValueToText(result, separator)) << '\n';
    }
    std::cout.flush();
    return std::cout ? 0 : 1;
}
