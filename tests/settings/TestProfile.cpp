/*
 * Checks the INI layer byte by byte: what a read finds in a given content, and which exact bytes a
 * write leaves behind. Tables of rows feed read(), write(), refused() and oddFiles(), which set up
 * the file, call Profile and compare the outcome. The other tests cover what needs several steps:
 * changes made behind the reader's back, links, permissions and writes that must happen as a
 * whole. One temporary folder serves the whole run and init() removes only Money.ini from it, so
 * other files stay unless the test that made them removes them.
 */
#include "settings/Profile.h"
#include "storage/WriteLock.h"
#include "tests/support/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using Trelk::LockPath;
using Trelk::Profile;
using Trelk::UserMessage;

namespace {

// One write: section, key, value.
using Write = std::array<QByteArray, 3>;

// Follows links and gives 0 when there is no file. A write that puts a new file in place changes
// the number, so an equal one shows that the file was left alone.
ino_t inodeOf(const QString& path)
{
    struct stat st
    {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

} // namespace

class TestProfile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Set again by init() before each test; store(), stored() and most tests work on this one
    // path.
    QString m_path;

    // A null array means no file at all, an empty but non-null one a file of zero bytes. The old
    // file is removed first, so each row starts from a newly made one.
    void store(const QByteArray& content)
    {
        QFile::remove(m_path);
        if (content.isNull())
            return;
        QVERIFY(PlumoTest::store(m_path, content));
    }

    QByteArray stored() { return PlumoTest::contentOf(m_path); }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("Money.ini"));
        QFile::remove(m_path);
    }

    void read_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("expected");

        const QByteArray money = "[Money]\r\nDollarsUS=1.1\r\nYen=130\r\n";
        QTest::newRow("plain") << money << QByteArray("Money") << QByteArray("Yen")
                               << QByteArray("130");
        QTest::newRow("names fold ASCII case")
            << QByteArray("[money]\r\ndollarsus=1.1\r\n") << QByteArray("MONEY")
            << QByteArray("DollarsUs") << QByteArray("1.1");
        // The two names differ only in the case of an accented letter, C3 89 against C3 A9 in
        // UTF-8. Folding covers A to Z alone, so the section is not found.
        QTest::newRow("non-ASCII letters do not fold")
            << QByteArray("[\xc3\x89t\xc3\xa9]\r\nk=1\r\n") << QByteArray("\xc3\xa9t\xc3\xa9")
            << QByteArray("k") << QByteArray();
        QTest::newRow("requested names trimmed")
            << money << QByteArray(" Money\t") << QByteArray(" Yen ") << QByteArray("130");
        // Vertical tab, form feed and 0x1A count as blanks too, inside the brackets as well as
        // around key and value.
        QTest::newRow("blanks around names and value")
            << QByteArray(" \t[ Money ]\r\n\v Yen \f= \t130 \x1a\r\n") << QByteArray("Money")
            << QByteArray("Yen") << QByteArray("130");
        QTest::newRow("LF line ends")
            << QByteArray("[Money]\nYen=130\nEuro=1\n") << QByteArray("Money") << QByteArray("Euro")
            << QByteArray("1");
        QTest::newRow("CR line ends")
            << QByteArray("[Money]\rYen=130\rEuro=1\r") << QByteArray("Money") << QByteArray("Euro")
            << QByteArray("1");
        QTest::newRow("final 0x1A") << QByteArray("[Money]\r\nYen=130\x1a") << QByteArray("Money")
                                    << QByteArray("Yen") << QByteArray("130");
        QTest::newRow("missing section")
            << money << QByteArray("DMoney") << QByteArray("Yen") << QByteArray();
        QTest::newRow("missing key")
            << money << QByteArray("Money") << QByteArray("Euro") << QByteArray();
        // QByteArray compares null and empty as equal, so these rows do not tell an empty value
        // from a missing key.
        QTest::newRow("empty value") << QByteArray("[Money]\r\nYen=\r\n") << QByteArray("Money")
                                     << QByteArray("Yen") << QByteArray();
        QTest::newRow("lines before the first header belong to no section")
            << QByteArray("Yen=1\r\n[Money]\r\n") << QByteArray("Money") << QByteArray("Yen")
            << QByteArray();
        // The search stops at the first [Money], which has only Euro; the Yen of the second one is
        // never reached.
        QTest::newRow("first section of a name wins")
            << QByteArray("[Money]\r\nEuro=1\r\n[Money]\r\nYen=2\r\n") << QByteArray("Money")
            << QByteArray("Yen") << QByteArray();
        QTest::newRow("first key of a name wins")
            << QByteArray("[Money]\r\nYen=1\r\nYEN=2\r\n") << QByteArray("Money")
            << QByteArray("Yen") << QByteArray("1");
        QTest::newRow("text after the closing bracket")
            << QByteArray("[Money] old rates\r\nYen=1\r\n") << QByteArray("Money")
            << QByteArray("Yen") << QByteArray("1");
        // The last closing bracket ends the name: "[a]b]c" gives "a]b", and the "c" after it is
        // ignored.
        QTest::newRow("name runs to the last bracket")
            << QByteArray("[a]b]c\r\nk=1\r\n") << QByteArray("a]b") << QByteArray("k")
            << QByteArray("1");
        // With no closing bracket the line is no header, so the section goes on and the key is
        // "[Yen".
        QTest::newRow("bracket without closing one is a key line")
            << QByteArray("[Money]\r\n[Yen=1\r\n") << QByteArray("Money") << QByteArray("[Yen")
            << QByteArray("1");
        QTest::newRow("no comment syntax")
            << QByteArray("[Money]\r\n;Yen=8\r\n") << QByteArray("Money") << QByteArray(";Yen")
            << QByteArray("8");
        QTest::newRow("commented key is not the key")
            << QByteArray("[Money]\r\n;Yen=8\r\n") << QByteArray("Money") << QByteArray("Yen")
            << QByteArray();
        QTest::newRow("line without equals sign has no key")
            << QByteArray("[Money]\r\nYen\r\nYen 2\r\n") << QByteArray("Money") << QByteArray("Yen")
            << QByteArray();
        QTest::newRow("split at the first equals sign")
            << QByteArray("[Money]\r\nYen=a=b\r\n") << QByteArray("Money") << QByteArray("Yen")
            << QByteArray("a=b");
        // Blanks outside the quotes go first, then the pair of quotes; the blanks inside it stay.
        QTest::newRow("double quotes") << QByteArray("[S]\r\nk= \" a b \" \r\n") << QByteArray("S")
                                       << QByteArray("k") << QByteArray(" a b ");
        QTest::newRow("single quotes") << QByteArray("[S]\r\nk='x'\r\n") << QByteArray("S")
                                       << QByteArray("k") << QByteArray("x");
        QTest::newRow("mixed quotes stay") << QByteArray("[S]\r\nk=\"x'\r\n") << QByteArray("S")
                                           << QByteArray("k") << QByteArray("\"x'");
        QTest::newRow("only one pair removed")
            << QByteArray("[S]\r\nk=\"\"x\"\"\r\n") << QByteArray("S") << QByteArray("k")
            << QByteArray("\"x\"");
        // One character cannot be both the opening and the closing quote, so nothing is removed.
        QTest::newRow("lone quote stays") << QByteArray("[S]\r\nk=\"\r\n") << QByteArray("S")
                                          << QByteArray("k") << QByteArray("\"");
        QTest::newRow("empty quotes")
            << QByteArray("[S]\r\nk=''\r\n") << QByteArray("S") << QByteArray("k") << QByteArray();
        QTest::newRow("300 characters cut to 254")
            << QByteArray("[S]\r\nk=" + QByteArray(300, 'x') + "\r\n") << QByteArray("S")
            << QByteArray("k") << QByteArray(254, 'x');
        // Each letter takes two bytes, so the 254 characters kept are 508 bytes. A cut by bytes
        // would keep only 127 letters.
        QTest::newRow("cut counts characters, not bytes")
            << QByteArray("[S]\r\nk=" + QByteArray("\xc3\xa9").repeated(300) + "\r\n")
            << QByteArray("S") << QByteArray("k") << QByteArray("\xc3\xa9").repeated(254);
        // The explicit lengths carry the NUL, at which the constructor would otherwise stop. The
        // 12 bytes are 5 for the header line, 5 for "k=a", NUL and "b", and 2 for the line end.
        QTest::newRow("NUL inside a value")
            << QByteArray("[S]\r\nk=a\0b\r\n", 12) << QByteArray("S") << QByteArray("k")
            << QByteArray("a\0b", 3);
        QTest::newRow("binary garbage")
            << QByteArray("\xff\x00[\x01\r\r\n\n]=\x80\xfe[S\x1a]\r=\x1a\x1a", 20)
            << QByteArray("S") << QByteArray("k") << QByteArray();
        QTest::newRow("missing file")
            << QByteArray() << QByteArray("Money") << QByteArray("Yen") << QByteArray();
        // Left in front of the bracket, the three bytes would keep the first line from being a
        // header, and its section would not be found.
        QTest::newRow("byte-order mark skipped")
            << QByteArray("\xef\xbb\xbf[Langue]\r\nValue=B\r\n") << QByteArray("Langue")
            << QByteArray("Value") << QByteArray("B");
        // Reading passes over the bare "k" and takes the next line with that key. Writing treats
        // such a line differently: see the replaced in place row of write_data().
        QTest::newRow("key line without equals sign before the key")
            << QByteArray("[S]\r\nk\r\nk=2\r\n") << QByteArray("S") << QByteArray("k")
            << QByteArray("2");
        // The text before the padding is 8 bytes long, so this file has exactly 1 MiB, the largest
        // size read. The next row has one byte more and gives nothing.
        QTest::newRow("1 MiB is read") << "[S]\nk=v\n" + QByteArray(1024 * 1024 - 8, ' ')
                                       << QByteArray("S") << QByteArray("k") << QByteArray("v");
        QTest::newRow("over 1 MiB reads as missing")
            << "[S]\nk=v\n" + QByteArray(1024 * 1024 - 7, ' ') << QByteArray("S") << QByteArray("k")
            << QByteArray();
    }

    void read()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, section);
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, expected);
        store(content);
        QCOMPARE(Profile::readBytes(m_path, section, key), expected);
        // Reading must not create the file: it exists afterwards only if the row stored one.
        QCOMPARE(QFileInfo::exists(m_path), !content.isNull());
    }

    void readDecodesUtf8()
    {
        // The three bytes after the 1 are the euro sign in UTF-8, which read() turns into one
        // character. The names are asked for in lower case to show that they fold here too.
        store("[Money]\r\nNote=1\xe2\x82\xac\r\n");
        QCOMPARE(Profile::read(m_path, QStringLiteral("money"), QStringLiteral("note")),
                 QStringLiteral("1€"));
    }

    void write_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QList<Write>>("writes");
        QTest::addColumn<QByteArray>("after");

        // Wraps a single write as a list, since write() takes a list for every row.
        const auto w = [](const char* s, const char* k, const QByteArray& v) {
            return QList<Write>{Write{s, k, v}};
        };
        QTest::newRow("missing file is created")
            << QByteArray() << w("Money", "Yen", "130") << QByteArray("[Money]\r\nYen=130\r\n");
        QTest::newRow("empty file")
            << QByteArray("") << w("Money", "Yen", "130") << QByteArray("[Money]\r\nYen=130\r\n");
        QTest::newRow("sections and keys in order of the writes")
            << QByteArray()
            << QList<Write>{{"Money", "DollarsUS", "1.1"},
                            {"Money", "Yen", "130"},
                            {"DMoney", "DollarsUS", "1"},
                            {"DMoney", "Yen", "118"}}
            << QByteArray("[Money]\r\nDollarsUS=1.1\r\nYen=130\r\n"
                          "[DMoney]\r\nDollarsUS=1\r\nYen=118\r\n");
        QTest::newRow("replaced in place")
            << QByteArray("[Money]\r\nDollarsUS=1.1\r\nYen=130\r\nEuro=1\r\n")
            << w("Money", "Yen", "131")
            << QByteArray("[Money]\r\nDollarsUS=1.1\r\nYen=131\r\nEuro=1\r\n");
        // The line is rebuilt as name, equals sign and value. The indent and the blanks go, while
        // the name's spelling in the file and its LF stay.
        QTest::newRow("replacement keeps the name's spelling and the line end")
            << QByteArray("[money]\n  yEN = 130 \nEuro=1\r") << w("MONEY", "Yen", "9")
            << QByteArray("[money]\nyEN=9\nEuro=1\r");
        QTest::newRow("CR file, key replaced")
            << QByteArray("[S]\rk=1\rj=2\r") << w("S", "j", "3") << QByteArray("[S]\rk=1\rj=3\r");
        // A new line ends in CR LF whatever the rest of the file uses; only a replaced line keeps
        // its old end.
        QTest::newRow("CR file, key added")
            << QByteArray("[S]\rk=1\r") << w("S", "j", "3") << QByteArray("[S]\rk=1\rj=3\r\n");
        QTest::newRow("LF file, section added") << QByteArray("[A]\nx=1\n") << w("B", "y", "2")
                                                << QByteArray("[A]\nx=1\n[B]\r\ny=2\r\n");
        // The blank lines before [B] stay between the sections, and the new key goes in after
        // "note", although that line has no equals sign.
        QTest::newRow("key added after the last non-blank line of its section")
            << QByteArray("[A]\r\nx=1\r\nnote\r\n\r\n \r\n[B]\r\ny=2\r\n") << w("a", "z", "3")
            << QByteArray("[A]\r\nx=1\r\nnote\r\nz=3\r\n\r\n \r\n[B]\r\ny=2\r\n");
        QTest::newRow("key added to an empty section")
            << QByteArray("[A]\r\n\r\n[B]\r\n") << w("A", "z", "3")
            << QByteArray("[A]\r\nz=3\r\n\r\n[B]\r\n");
        // The last line has no end, so one is added first; otherwise the new key would become part
        // of the value of x.
        QTest::newRow("key added at the end without a line end")
            << QByteArray("[A]\r\nx=1") << w("A", "z", "3") << QByteArray("[A]\r\nx=1\r\nz=3\r\n");
        QTest::newRow("key added after a header at the end")
            << QByteArray("[A]") << w("A", "z", "3") << QByteArray("[A]\r\nz=3\r\n");
        QTest::newRow("section added after a last line without line end")
            << QByteArray("[A]\r\nx=1") << w("B", "y", "2")
            << QByteArray("[A]\r\nx=1\r\n[B]\r\ny=2\r\n");
        // The 0x1A stays the last byte of the file, with the new section in front of it.
        QTest::newRow("section added before the final 0x1A")
            << QByteArray("[A]\r\nx=1\r\n\x1a") << w("B", "y", "2")
            << QByteArray("[A]\r\nx=1\r\n[B]\r\ny=2\r\n\x1a");
        QTest::newRow("duplicates: first key replaced")
            << QByteArray("[A]\r\nx=1\r\nX=2\r\n[a]\r\nx=3\r\n") << w("A", "x", "9")
            << QByteArray("[A]\r\nx=9\r\nX=2\r\n[a]\r\nx=3\r\n");
        // The key goes into the first [A] although a later one already has it, because a read
        // looks only in the first. Replacing the later line would leave the new value unread.
        QTest::newRow("duplicates: key added to the first section")
            << QByteArray("[A]\r\nx=1\r\n[A]\r\ny=3\r\n") << w("A", "y", "4")
            << QByteArray("[A]\r\nx=1\r\ny=4\r\n[A]\r\ny=3\r\n");
        QTest::newRow("commented key is another key")
            << QByteArray("[A]\r\n;Yen=8\r\n") << w("A", "Yen", "9")
            << QByteArray("[A]\r\n;Yen=8\r\nYen=9\r\n");
        QTest::newRow("non-ASCII section names do not fold")
            << QByteArray("[\xc3\x89]\r\nk=1\r\n") << w("\xc3\xa9", "k", "2")
            << QByteArray("[\xc3\x89]\r\nk=1\r\n[\xc3\xa9]\r\nk=2\r\n");
        // Only the names are trimmed. Reading this value back gives "5 'q'", since a read drops
        // the outer blanks.
        QTest::newRow("names trimmed, value written as given")
            << QByteArray() << w(" A ", "\tx ", "  5 'q' ") << QByteArray("[A]\r\nx=  5 'q' \r\n");
        // The limit of 254 characters applies to reading only; the file gets all 300.
        QTest::newRow("300-character value")
            << QByteArray("[A]\r\nx=1\r\n") << w("A", "x", QByteArray(300, 'v'))
            << QByteArray("[A]\r\nx=" + QByteArray(300, 'v') + "\r\n");
        QTest::newRow("empty value")
            << QByteArray("[A]\r\nx=1\r\n") << w("A", "x", "") << QByteArray("[A]\r\nx=\r\n");
        // Lengths are given because the content starts with NUL. The 18 bytes are the first 7 as
        // they were, 10 for the new section and its key, and the 0x1A.
        QTest::newRow("binary garbage kept, section appended")
            << QByteArray("\x00\xff[\x01=\x02\n\x1a", 8) << w("S", "k", "v")
            << QByteArray("\x00\xff[\x01=\x02\n[S]\r\nk=v\r\n\x1a", 18);
        // The old value is compared without its outer blanks, so "  1 " equals "1" and nothing is
        // written, not even to tidy the line.
        QTest::newRow("equal value leaves the file alone")
            << QByteArray("[A]\nx =  1 \n") << w("A", "X", "1") << QByteArray("[A]\nx =  1 \n");
        // Quotes count in this comparison. The old value would read as 1 too, but its bytes
        // differ, so the line is rewritten.
        QTest::newRow("equal value is compared exactly")
            << QByteArray("[A]\nx=\"1\"\n") << w("A", "x", "1") << QByteArray("[A]\nx=1\n");
        QTest::newRow("byte-order mark kept")
            << QByteArray("\xef\xbb\xbf[A]\r\nx=1\r\n") << w("A", "y", "2")
            << QByteArray("\xef\xbb\xbf[A]\r\nx=1\r\ny=2\r\n");
        // A file holding nothing but the mark counts as empty, so no line end comes between the
        // mark and the header.
        QTest::newRow("byte-order mark kept, section added")
            << QByteArray("\xef\xbb\xbf") << w("A", "x", "1")
            << QByteArray("\xef\xbb\xbf[A]\r\nx=1\r\n");
        // A bare name counts as the key when writing, so the line gets its value where it stands
        // and no second line is added. The spelling comes from the file, not from the caller.
        QTest::newRow("key line without equals sign replaced in place")
            << QByteArray("[Money]\r\n DollarsUS \r\nYen=130\r\n")
            << w("Money", "dollarsus", "1.08")
            << QByteArray("[Money]\r\nDollarsUS=1.08\r\nYen=130\r\n");
        // The search for a bare name stays within the section written to, so the "x" of [A] is not
        // taken.
        QTest::newRow("key line without equals sign in another section stays")
            << QByteArray("[A]\r\nx\r\n[B]\r\n") << w("B", "x", "1")
            << QByteArray("[A]\r\nx\r\n[B]\r\nx=1\r\n");
    }

    // Runs each row twice, once with a write per entry and once with all entries in a single call,
    // and expects the same bytes from both.
    void write()
    {
        QFETCH(QByteArray, before);
        QFETCH(QList<Write>, writes);
        QFETCH(QByteArray, after);
        store(before);
        const ino_t inode = inodeOf(m_path);
        for (const Write& entry : writes) {
            UserMessage error;
            QVERIFY2(Profile::writeBytes(m_path, entry[0], entry[1], entry[2], &error),
                     qPrintable(error.text('B')));
            QVERIFY(error.isNull());
        }
        QCOMPARE(stored(), after);
        // Where the bytes do not change, the inode must not either: an equal value may not lead to
        // a rewrite.
        if (before == after)
            QCOMPARE(inodeOf(m_path), inode);

        // All of them at once give the same bytes. The file is made anew: its inode may be
        // another.
        store(before);
        const ino_t storedInode = inodeOf(m_path);
        QList<Profile::Entry> entries;
        for (const Write& entry : writes)
            entries.append({entry[0], entry[1], entry[2]});
        UserMessage error;
        QVERIFY2(Profile::writeEntries(m_path, entries, &error), qPrintable(error.text('B')));
        QCOMPARE(stored(), after);
        if (before == after)
            QCOMPARE(inodeOf(m_path), storedInode);
    }

    // The first entry is valid and the second holds a line feed. The x=1 must not reach the file,
    // so every entry has to be checked before anything is written.
    void writeEntriesAllOrNothing()
    {
        const QByteArray before = "[A]\r\nx=0\r\n";
        store(before);
        UserMessage error;
        QVERIFY(!Profile::writeEntries(m_path, {{"A", "x", "1"}, {"A", "y", "2\n"}}, &error));
        QVERIFY(error.text('B').contains(m_path));
        QCOMPARE(stored(), before);
    }

    void writeThenRead()
    {
        QVERIFY(Profile::write(m_path, QStringLiteral("Money"), QStringLiteral("Note"),
                               QStringLiteral("1€")));
        QCOMPARE(stored(), QByteArray("[Money]\r\nNote=1\xe2\x82\xac\r\n"));
        QCOMPARE(Profile::read(m_path, QStringLiteral("Money"), QStringLiteral("Note")),
                 QStringLiteral("1€"));
    }

    void refused_data()
    {
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("value");
        // Written as it stands, this value would end its line and add a section [B] with a key of
        // its own.
        QTest::newRow("LF in value")
            << QByteArray("A") << QByteArray("x") << QByteArray("1\n[B]\nk=2");
        QTest::newRow("CR in value") << QByteArray("A") << QByteArray("x") << QByteArray("1\r");
        // The literal is split because "\02" would be read as a single octal escape. The three
        // bytes are 1, NUL and 2.
        QTest::newRow("NUL in value") << QByteArray("A") << QByteArray("x")
                                      << QByteArray("1\0"
                                                    "2",
                                                    3);
        QTest::newRow("LF in key") << QByteArray("A") << QByteArray("y\nx") << QByteArray("1");
        QTest::newRow("CR in section") << QByteArray("A\r") << QByteArray("x") << QByteArray("1");
        QTest::newRow("NUL in section")
            << QByteArray("A\0B", 3) << QByteArray("x") << QByteArray("1");
        // Names are checked after trimming, so a single blank counts as empty.
        QTest::newRow("empty section") << QByteArray(" ") << QByteArray("x") << QByteArray("1");
        QTest::newRow("empty key") << QByteArray("A") << QByteArray("") << QByteArray("1");
        // The line would become "x=2=1" and read back as key x with the value "2=1", because a
        // read splits at the first equals sign.
        QTest::newRow("equals sign in key")
            << QByteArray("A") << QByteArray("x=2") << QByteArray("1");
        // The line "[B]=1" has a closing bracket, so a read would take it for the header of a
        // section B.
        QTest::newRow("key that reads as a header")
            << QByteArray("A") << QByteArray("[B]") << QByteArray("1");
    }

    void refused()
    {
        QFETCH(QByteArray, section);
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, value);
        const QByteArray before = "[A]\r\nx=0\r\n";
        store(before);
        UserMessage error;
        QVERIFY(!Profile::writeBytes(m_path, section, key, value, &error));
        QVERIFY(!error.isNull());
        QCOMPARE(stored(), before);

        // A refused write must not leave a new, empty file behind either. This call also passes no
        // error argument, which is optional.
        QFile::remove(m_path);
        QVERIFY(!Profile::writeBytes(m_path, section, key, value));
        QVERIFY(!QFileInfo::exists(m_path));
    }

    void readSeesEveryChange()
    {
        // File times come from a coarse clock: only a file changed a while ago is kept
        // between reads. Three such files, each then changed another way.
        QList<QString> paths;
        // The names tell how each file is changed later: written in place, replaced by a rename,
        // and written in place with its old times put back.
        for (const char* name : {"inPlace.ini", "renamed.ini", "timesKept.ini"}) {
            paths << m_dir.filePath(QLatin1String(name));
            QVERIFY(PlumoTest::store(paths.back(), "[S]\r\nk=old\r\n"));
        }
        ::sleep(3);
        // These reads give the layer the chance to keep the three files. Without them the reads
        // after the changes would prove nothing about stale content.
        for (const QString& path : paths)
            QCOMPARE(Profile::readBytes(path, "S", "k"), QByteArray("old"));

        // Overwrites the value with one of the same length, so the size gives no hint of the
        // change. With keepTimes the access and modification times are put back too, and of the
        // times only the change time, which utimensat cannot set, still moves.
        const auto changeInPlace = [](const QString& path, bool keepTimes) {
            const QByteArray name = QFile::encodeName(path);
            struct stat before
            {};
            QVERIFY(::stat(name.constData(), &before) == 0);
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // The header line takes 5 bytes and "k=" takes 2, so the value "old" starts at offset
            // 7.
            QVERIFY(file.seek(7));
            QCOMPARE(file.write("new"), 3);
            file.close();
            if (keepTimes) {
                const timespec times[2] = {before.st_atim, before.st_mtim};
                QVERIFY(::utimensat(AT_FDCWD, name.constData(), times, 0) == 0);
            }
        };
        changeInPlace(paths[0], false);
        QCOMPARE(Profile::readBytes(paths[0], "S", "k"), QByteArray("new"));

        const QString other = m_dir.filePath(QStringLiteral("other.ini"));
        QVERIFY(PlumoTest::store(other, "[S]\r\nk=new\r\n"));
        // POSIX rename replaces the target, while QFile::rename refuses an existing name. The path
        // and the size stay the same, but another inode now stands behind them.
        QVERIFY(::rename(QFile::encodeName(other).constData(),
                         QFile::encodeName(paths[1]).constData()) == 0);
        QCOMPARE(Profile::readBytes(paths[1], "S", "k"), QByteArray("new"));

        changeInPlace(paths[2], true);
        QCOMPARE(Profile::readBytes(paths[2], "S", "k"), QByteArray("new"));

        // A write through the layer, and the file gone.
        QVERIFY(Profile::writeBytes(paths[0], "S", "k", "written"));
        QCOMPARE(Profile::readBytes(paths[0], "S", "k"), QByteArray("written"));
        // The file was read just before, so a kept copy must not outlive its removal.
        QVERIFY(QFile::remove(paths[1]));
        QCOMPARE(Profile::readBytes(paths[1], "S", "k"), QByteArray());
    }

    void oddFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("FIFO") << "fifo" << QByteArray("not a regular file");
        QTest::newRow("link to /dev/zero") << "zero" << QByteArray("not a regular file");
        QTest::newRow("over 1 MiB") << "large" << QByteArray("larger than 1 MiB");
        QTest::newRow("folder at the name") << "folder" << QByteArray("not a regular file");
        QTest::newRow("file where its folder should be")
            << "file as folder" << QByteArray("Not a directory");
    }

    void oddFiles()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, message);
        // A file of one byte, used as if it were a folder in the "file as folder" case; the path
        // below it cannot be opened or created.
        const QString plain = m_dir.filePath(QStringLiteral("plain"));
        const QString path =
            kind == u"file as folder" ? plain + QStringLiteral("/Money.ini") : m_path;
        const QByteArray name = QFile::encodeName(path);
        QByteArray large;
        if (kind == u"folder") {
            QVERIFY(QDir().mkpath(path));
        } else if (kind == u"file as folder") {
            QVERIFY(PlumoTest::store(plain, "x"));
        } else if (kind == u"fifo") {
            // Opening a FIFO to read normally waits for a writer. None ever comes here, so a plain
            // open would hang the test.
            QVERIFY(::mkfifo(name.constData(), 0666) == 0);
        } else if (kind == u"zero") {
            // The device never reaches an end, so reading it whole would use up memory. The link
            // shows that the check looks at what the name leads to, not at the link.
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), m_path));
        } else {
            large = "[S]\r\nk=v\r\n" + QByteArray(2 * Profile::MaxFileSize, 'x');
            store(large);
        }
        // Taken before the calls and compared after them, this shows that a refused write leaves
        // no lock or temporary file. Hidden takes in names with a leading dot, System takes in
        // FIFOs.
        const QStringList files =
            QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
        // Neither blocks nor grows: both end at once with nothing.
        QCOMPARE(Profile::readBytes(path, "S", "k"), QByteArray());
        UserMessage error;
        QVERIFY(!Profile::writeBytes(path, "S", "k", "1", &error));
        const QString text = error.text('B');
        QVERIFY2(text.contains(path) && text.contains(QString::fromUtf8(message)),
                 qPrintable(text));
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System),
                 files);
        // The file must still have all its bytes: one too large to read whole must not be replaced
        // by the part that was read.
        if (kind == u"large")
            QCOMPARE(stored(), large);
        if (kind == u"file as folder")
            QCOMPARE(QFileInfo(plain).size(), 1);
        // QFile::remove does not delete folders, so this case needs rmdir. A leftover would block
        // the name for the tests that follow.
        if (kind == u"folder")
            QVERIFY(QDir(m_dir.path()).rmdir(QStringLiteral("Money.ini")));
        // For the link case this removes the link, not the device. Where nothing is left to
        // remove, the call just returns false.
        QFile::remove(path);
        QFile::remove(plain);
    }

    void linkChain()
    {
        // chain.ini -> rel.ini -> real/target.ini, relative links.
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("real")));
        const QString target = m_dir.filePath(QStringLiteral("real/target.ini"));
        QVERIFY(PlumoTest::store(target, "[S]\r\nk=0\r\n"));
        const QString rel = m_dir.filePath(QStringLiteral("rel.ini"));
        const QString chain = m_dir.filePath(QStringLiteral("chain.ini"));
        // A relative link is resolved from the folder it lies in, so these work whatever the
        // current folder is.
        QVERIFY(::symlink("real/target.ini", QFile::encodeName(rel).constData()) == 0);
        QVERIFY(::symlink("rel.ini", QFile::encodeName(chain).constData()) == 0);

        UserMessage error;
        QVERIFY2(Profile::writeBytes(chain, "S", "k", "1", &error), qPrintable(error.text('B')));
        // Both names must still be links: a new file put in place at chain.ini would cut it off
        // from the target, and the two would drift apart.
        QVERIFY(QFileInfo(chain).isSymLink());
        QVERIFY(QFileInfo(rel).isSymLink());
        QCOMPARE(Profile::readBytes(target, "S", "k"), QByteArray("1"));
        QCOMPARE(Profile::readBytes(chain, "S", "k"), QByteArray("1"));
        // The lock belongs to the target, whatever name the write came through.
        QVERIFY(QFileInfo::exists(LockPath(target)));
        QVERIFY(!QFileInfo::exists(LockPath(chain)));
        QVERIFY(!QFileInfo::exists(LockPath(rel)));
    }

    void permissionsKept()
    {
        store("[A]\r\nx=0\r\n");
        // On disk this is 0640. The User flags are there because Qt reports the rights of the
        // current user beside those of the owner, and here both are the same.
        const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                 QFileDevice::ReadUser | QFileDevice::WriteUser |
                                 QFileDevice::ReadGroup;
        QVERIFY(QFile::setPermissions(m_path, permissions));
        // The value changes, so the file is made anew, and the new one has to take over the old
        // mode instead of the default for new files.
        QVERIFY(Profile::writeBytes(m_path, "A", "x", "1"));
        QCOMPARE(QFile::permissions(m_path), permissions);
    }
};

// Needs no display, as only a QCoreApplication is made. The include below brings in the
// meta-object code, which a Q_OBJECT class defined in a .cpp file needs.
QTEST_GUILESS_MAIN(TestProfile)
#include "TestProfile.moc"
