// trelk-rates: the fifteen rates of a reference-rates file, or of the ECB's daily file
// fetched on request, as Money.ini text or into a Money.ini.
#include "common/DecimalSeparator.h"
#include "rates/RateDownload.h"
#include "rates/ReferenceRates.h"
#include "settings/Profile.h"
#include "settings/RateGrid.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <string_view>

namespace {

// Shared by usage(), which sends it to standard error, and help(), which sends it to standard
// output.
constexpr const char* Usage =
    "usage: trelk-rates [--decimal SEP] [--write MONEY_INI] [--] FILE\n"
    "       trelk-rates [--decimal SEP] [--write MONEY_INI] --download [--url URL]\n"
    "       trelk-rates --help | --version\n";

// Always returns 2, the status for wrong arguments, so that parse() and run() can return its
// result directly. An argument, when given, follows the problem in quotes.
int usage(const char* problem, const char* argument = nullptr)
{
    std::fprintf(stderr, "trelk-rates: %s%s%s%s\n", problem, argument ? " \"" : "",
                 argument ? argument : "", argument ? "\"" : "");
    std::fputs(Usage, stderr);
    return 2;
}

// Tells whether everything printed so far got out. Both checks are needed: buffered text may fail
// only at the flush, while ferror remembers a failure from an earlier write.
bool flushed()
{
    return std::fflush(stdout) == 0 && !std::ferror(stdout);
}

// The tool speaks English, as its usage text and manual page do.
int failure(const Trelk::UserMessage& error)
{
    std::fprintf(stderr, "trelk-rates: %s\n", error.text('B').toLocal8Bit().constData());
    return 1;
}

int help()
{
    std::fputs(Usage, stdout);
    // PLUMO_RATES_URL is joined to the text by the compiler, so it has to be defined as a string
    // literal.
    std::fputs("\n"
               "Reads the reference rates of FILE, or of the European Central Bank's daily file\n"
               "fetched with --download, and prints the fifteen rates of Plumo's rate grid as\n"
               "Money.ini text: a first comment line with the source and the date of the rates,\n"
               "then the sections [Money], [DMoney] and [YenMoney].\n"
               "\n"
               "FILE is one of the ECB's files eurofxref-daily.xml, eurofxref-hist-90d.xml or\n"
               "eurofxref-hist.xml (the newest day in it counts), or a file in the Money.ini\n"
               "format. From an ECB file the rates are derived from its figures for USD, JPY,\n"
               "GBP and CAD: published figures keep their digits, derived ones get 10\n"
               "significant digits. From a Money.ini-format file each rate found is taken as it\n"
               "is; a rate the file lacks is left out. A file is used only once it has been\n"
               "read whole and found right.\n"
               "\n"
               "Options:\n"
               "  --decimal SEP     the decimal separator of the rates written, \",\" or \".\";\n"
               "                    by default the one of the locale (LC_ALL, LC_NUMERIC, LANG)\n"
               "  --write MONEY_INI stores the rates into MONEY_INI instead of printing them, the\n"
               "                    way Plumo saves its grid: the other lines stay, the file is\n"
               "                    replaced in one step (rewritten in place when it has several\n"
               "                    names), and another program's write is waited for at most\n"
               "                    2 seconds\n"
               "  --download        fetches the ECB's daily file (" PLUMO_RATES_URL ")\n"
               "                    over HTTPS: at most 1 MiB and 20 seconds\n"
               "  --url URL         fetches URL instead: https://, or http:// to this computer\n"
               "                    itself (127.0.0.1, ::1, localhost)\n"
               "  --help            shows this text\n"
               "  --version         shows the version\n"
               "  --                ends the options: what follows is FILE\n"
               "\n"
               "Exit status:\n"
               "  0  success\n"
               "  1  the file is not right or could not be read, the download failed, or\n"
               "     MONEY_INI could not be written (the reason goes to standard error; nothing\n"
               "     is printed or written then)\n"
               "  2  wrong arguments\n"
               "\n"
               "Example:\n"
               "  trelk-rates --download --write ~/.local/lib/plumo/Money.ini\n"
               "  trelk-rates --decimal , eurofxref-daily.xml\n",
               stdout);
    return flushed() ? 0 : 1;
}

// Filled by parse() and completed by run(), which checks the combinations and adds the defaults.
// By the time deliver() or download() sees it, `separator` holds a value, and download() also has
// a URL.
struct Options
{
    // Empty until --decimal is read, which lets run() tell "not given" from a choice and ask the
    // locale only then.
    std::optional<char16_t> separator;
    QString file;
    QString moneyIni;
    bool download = false;
    QUrl url;
};

// The rates as Money.ini text, or written into the file --write names.
int deliver(const Trelk::Result<Trelk::ReferenceRates>& read, const Options& options)
{
    // Checked before any text is built, so a failed read prints no rates and leaves the Money.ini
    // file alone.
    if (!read.ok())
        return failure(read.error);
    const Trelk::ReferenceRates& rates = read.value;
    QList<Trelk::Profile::Entry> entries;
    // The comment line exists only in this text. The entries for --write are gathered separately
    // below and do not include it.
    QByteArray text =
        "; " + rates.source.toUtf8() + ", " +
        (rates.date.isValid() ? rates.date.toString(Qt::ISODate).toUtf8() : QByteArray("no date")) +
        "\n";
    for (std::size_t column = 0; column < Trelk::RateSections.size(); ++column) {
        const QByteArray section = QString::fromUtf16(Trelk::RateSections[column]).toUtf8();
        text += "[" + section + "]\n";
        for (std::size_t row = 0; row < Trelk::RateKeys.size(); ++row) {
            // The values lie section after section, five keys to each: column 2, row 3 is value 2
            // * 5 + 3 = 13. The order of RateSections and RateKeys therefore has to match the
            // order in which the values were stored.
            const std::optional<QString>& value = rates.values[column * 5 + row];
            // A missing rate gets neither a line of text nor an entry, so --write does not pass an
            // empty value for it.
            if (!value)
                continue;
            const QByteArray key = QString::fromUtf16(Trelk::RateKeys[row]).toUtf8();
            text += key + "=" + value->toUtf8() + "\n";
            entries.append({section, key, value->toUtf8()});
        }
    }
    if (!options.moneyIni.isEmpty()) {
        Trelk::UserMessage error;
        // All entries go in one call, so the file is not written once for each rate.
        if (!Trelk::Profile::writeEntries(options.moneyIni, entries, &error))
            return failure(error);
        return 0;
    }
    std::fwrite(text.constData(), 1, std::size_t(text.size()), stdout);
    return flushed() ? 0 : 1;
}

// The fetch reports through signals, so this runs the event loop until one of the two handlers has
// set `status` and called exit(). The handlers use `status` and `options` by reference, which
// holds because exec() returns before this function does.
int download(const Options& options)
{
    // A tool installed apart from the program folder finds the network module there.
    Trelk::RateDownload::setModuleFolder(
        QDir(QCoreApplication::applicationDirPath())
            .filePath(QStringLiteral(PLUMO_PROGRAM_FOLDER_FROM_TOOLS)));
    Trelk::RateDownload fetch;
    int status = 1;
    QObject::connect(&fetch, &Trelk::RateDownload::finished, [&](const QByteArray& content) {
        // toDisplayString leaves out a password contained in the URL; the text becomes the name of
        // the source, which can be printed in the comment line. The separator is dereferenced
        // unchecked, so run() must have set it.
        status = deliver(
            Trelk::ReadReferenceRates(content, options.url.toDisplayString(), *options.separator),
            options);
        QCoreApplication::exit();
    });
    QObject::connect(&fetch, &Trelk::RateDownload::failed, [&](const Trelk::UserMessage& why) {
        status = failure(why);
        QCoreApplication::exit();
    });
    // Started only after both handlers are connected, so that neither signal can be missed.
    fetch.start(options.url);
    QCoreApplication::exec();
    return status;
}

// Reads the arguments into `options`; an exit status when the run ends with them (help,
// the version, a bad argument).
std::optional<int> parse(int argc, char** argv, Options& options)
{
    // Set by "--"; from then on every argument is taken as FILE, even one that starts with a dash.
    bool operandsOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Gets the value of an option in either form. "--decimal ," takes the next argument and
        // moves `i` past it, so this may be called only once for each option; "--decimal=," takes
        // what follows the "=". Call it only after is() has matched the same name, since the
        // substr relies on there being an "=" after it. An empty optional means that no argument
        // was left.
        const auto value = [&](std::string_view name) -> std::optional<std::string_view> {
            if (arg == name) {
                if (i + 1 >= argc)
                    return std::nullopt;
                return std::string_view(argv[++i]);
            }
            return arg.substr(name.size() + 1);
        };
        // Matches the name alone or followed by "=". "--write=x" is --write, but "--writer" is
        // not, because the character after the name is "r".
        const auto is = [&](std::string_view name) {
            return arg == name || (arg.size() > name.size() && arg.substr(0, name.size()) == name &&
                                   arg[name.size()] == '=');
        };
        // A lone "-" and an empty argument count as FILE, not as options.
        if (operandsOnly || arg.empty() || arg[0] != '-' || arg == "-") {
            if (!options.file.isEmpty())
                return usage("more than one FILE", argv[i]);
            options.file = QFile::decodeName(argv[i]);
        } else if (arg == "--") {
            operandsOnly = true;
        } else if (arg == "-h" || arg == "--help") {
            // Arguments are handled from left to right: help ends the run at once and what follows
            // is not looked at, but a bad argument before it has already ended the run with status
            // 2.
            return help();
        } else if (arg == "--version") {
            std::puts("trelk-rates " PLUMO_VERSION);
            return flushed() ? 0 : 1;
        } else if (arg == "--download") {
            options.download = true;
        } else if (is("--decimal")) {
            const auto sep = value("--decimal");
            if (!sep)
                return usage(R"(--decimal needs a value: "," or ".")");
            // "--decimal=" gives an empty value, which is refused here. The view has no
            // terminating zero of its own, so it is copied into a string that lives until usage()
            // returns.
            if (*sep != "," && *sep != ".")
                return usage(R"(the separator of --decimal is "," or ".", not)",
                             std::string(*sep).c_str());
            // When the option is repeated, the last one counts.
            options.separator = *sep == "," ? u',' : u'.';
        } else if (is("--write")) {
            const auto file = value("--write");
            // A missing value and an empty one are both refused, because an empty `moneyIni` means
            // "print instead of write" to deliver().
            if (!file || file->empty())
                return usage("--write needs the Money.ini file to write");
            options.moneyIni = QFile::decodeName(QByteArray(file->data(), qsizetype(file->size())));
        } else if (is("--url")) {
            const auto url = value("--url");
            if (!url || url->empty())
                return usage("--url needs an address");
            options.url = QUrl(QString::fromUtf8(url->data(), qsizetype(url->size())));
        } else {
            return usage("unknown option", argv[i]);
        }
    }
    // Without a status the run goes on; the combinations of options are left to run() to check.
    return std::nullopt;
}

int run(int argc, char** argv)
{
    Options options;
    // Holds a status after --help or --version as well, so "done" does not mean that something
    // went wrong.
    if (const std::optional<int> done = parse(argc, argv, options))
        return *done;
    if (options.download && !options.file.isEmpty())
        return usage("give either FILE or --download, not both");
    // With only --url given, the message points to the missing --download, not to a missing FILE.
    if (!options.download && options.file.isEmpty())
        return usage(options.url.isEmpty() ? "no FILE given" : "--url goes with --download");
    // Reached with a FILE present, since the check above has dealt with the case of no FILE.
    if (!options.download && !options.url.isEmpty())
        return usage("--url goes with --download");
    if (!options.separator)
        options.separator = Trelk::LocaleDecimalSeparator();
    if (!options.download)
        return deliver(Trelk::ReadReferenceRatesFile(options.file, *options.separator), options);
    // The default address is filled in only after the checks above, which take a URL that is not
    // empty as one given with --url.
    if (options.url.isEmpty())
        options.url = Trelk::ReferenceRatesUrl();
    return download(options);
}

} // namespace

int main(int argc, char** argv)
{
    // Under a file-size limit a write then fails with EFBIG and says so.
    std::signal(SIGXFSZ, SIG_IGN);
    // Has to exist before run(), because download() asks it for the program's folder and runs its
    // event loop. It takes argc by reference and may remove arguments meant for Qt, so run() sees
    // the ones that are left.
    QCoreApplication application(argc, argv);
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("trelk-rates: out of memory\n", stderr);
        return 1;
    }
}
