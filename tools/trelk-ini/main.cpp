// trelk-ini: reads or writes one entry of a settings file with the library's own routines.
#include "settings/Profile.h"

#include <QFile>
#include <cstdio>
#include <cstring>

namespace {

int usage()
{
    std::fputs("usage: trelk-ini read FILE SECTION KEY\n"
               "       trelk-ini write FILE SECTION KEY VALUE\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return usage();
    const bool reading = std::strcmp(argv[1], "read") == 0;
    const bool writing = std::strcmp(argv[1], "write") == 0;
    if ((!reading || argc != 5) && (!writing || argc != 6))
        return usage();

    const QString path = QFile::decodeName(argv[2]);
    if (reading) {
        const QByteArray value = Trelk::Profile::readBytes(path, argv[3], argv[4]);
        std::fwrite(value.constData(), 1, size_t(value.size()), stdout);
        std::fputc('\n', stdout);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
    QString error;
    if (!Trelk::Profile::writeBytes(path, argv[3], argv[4], argv[5], &error)) {
        std::fprintf(stderr, "trelk-ini: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
