// Input: one byte with the section name's length (its top bit asks for a real file write,
// which is slow), one with the key name's length, the two names, then the file content.
#include "settings/Profile.h"
#include "settings/ProfileText.h"

#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

using Trelk::Profile;
using Trelk::ProfileText;

namespace {

qsizetype characters(const QByteArray& text)
{
    qsizetype count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
    return count;
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

QString& scratchFolder()
{
    static QString folder;
    return folder;
}

const QString& scratchFile()
{
    static const QString path = [] {
        QByteArray folder = QDir::tempPath().toLocal8Bit() + "/fuzz_profile.XXXXXX";
        check(::mkdtemp(folder.data()) != nullptr);
        scratchFolder() = QString::fromLocal8Bit(folder);
        std::atexit([] { QDir(scratchFolder()).removeRecursively(); });
        return scratchFolder() + QStringLiteral("/Money.ini");
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const auto* bytes = reinterpret_cast<const char*>(data);
    const size_t sectionLength = data[0] % 16;
    const size_t keyLength = data[1] % 16;
    if (size < 2 + sectionLength + keyLength)
        return 0;
    const QByteArray section(bytes + 2, qsizetype(sectionLength));
    const QByteArray key(bytes + 2 + sectionLength, qsizetype(keyLength));
    const QByteArray content(bytes + 2 + sectionLength + keyLength,
                             qsizetype(size - 2 - sectionLength - keyLength));

    const QByteArray value = ProfileText::value(content, section, key);
    check(characters(value) <= ProfileText::MaxValueLength);
    check(!value.contains('\n') && !value.contains('\r'));

    if (!ProfileText::refusal(section, key, "1.5").isEmpty())
        return 0;
    const std::optional<QByteArray> written = ProfileText::withEntry(content, section, key, "1.5");
    check(ProfileText::value(written ? *written : content, section, key) == "1.5");

    if (!(data[0] & 0x80))
        return 0;
    const QString& path = scratchFile();
    QFile file(path);
    check(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    file.close();
    check(Profile::writeBytes(path, section, key, "2.5"));
    check(Profile::readBytes(path, section, key) == "2.5");
    return 0;
}
