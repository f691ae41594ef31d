/*
 * Tests how the language letter under [Langue] Value in Tessel.ini is read, written, and replaced
 * by the locale's language when there is none. A test puts the wanted Tessel.ini, or none, into
 * one temporary program folder, calls a static function of StoredLanguage and compares the result
 * or the bytes on disk. The folder is shared by the whole run, so a test sets the file up again
 * before it calls anything. Letters A to G stand for the indexes 0 to 6, and -1 means no usable
 * letter.
 */
#include "settings/StoredLanguage.h"
#include "tests/support/TemporaryProgramFolder.h"
#include "tests/support/TesselIni.h"
#include "tests/support/Unprivileged.h"

#include <QFile>
#include <QLocale>
#include <QTest>

using namespace Trelk;

class TestStoredLanguage : public QObject
{
    Q_OBJECT

    PlumoTest::TemporaryProgramFolder m_folder;

    // What stands under [Langue] Value; a null text leaves Tessel.ini out.
    bool store(const QByteArray& value)
    {
        // A null and an empty QByteArray differ here: QByteArray() leaves the file out, while
        // QByteArray("") writes an entry with an empty value. isEmpty() is true for both and would
        // merge the two cases.
        if (value.isNull())
            return m_folder.setLanguage(0);
        return PlumoTest::WriteTesselIni(m_folder.path(), value);
    }

private slots:
    void initTestCase() { QVERIFY(m_folder.isValid()); }

    void index_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("index");
        QTest::newRow("A French") << QByteArray("A") << 0;
        QTest::newRow("D Spanish") << QByteArray("D") << 3;
        QTest::newRow("G Japanese") << QByteArray("G") << 6;
        // Blanks and quotes around the value are stripped before the letter is judged, so B
        // remains and gives 'B' - 'A' = 1.
        QTest::newRow("quoted and padded") << QByteArray(" \"B\" ") << 1;
        QTest::newRow("no file") << QByteArray() << -1;
        QTest::newRow("empty value") << QByteArray("") << -1;
        QTest::newRow("lower-case letter") << QByteArray("c") << -1;
        QTest::newRow("two letters") << QByteArray("AB") << -1;
        // 'H' comes right after 'G' and '@' right before 'A' in ASCII, so these two rows test both
        // edges of the range.
        QTest::newRow("letter after G") << QByteArray("H") << -1;
        QTest::newRow("letter before A") << QByteArray("@") << -1;
        QTest::newRow("digit") << QByteArray("1") << -1;
    }

    void index()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, index);
        QVERIFY(store(stored));
        QCOMPARE(StoredLanguage::Index(), index);
    }

    void messageLanguage_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<char>("expected");
        // The locale points to another letter than the stored one (fr_FR would give A), so the
        // result shows which source was used.
        QTest::newRow("stored letter wins over the locale") << QByteArray("C") << "fr_FR" << 'C';
        QTest::newRow("stored Japanese") << QByteArray("G") << "en_US" << 'G';
        QTest::newRow("nothing stored: the locale's language") << QByteArray() << "fr_CA" << 'A';
        QTest::newRow("lower-case letter is no letter") << QByteArray("c") << "it_IT" << 'E';
        QTest::newRow("two letters are no letter") << QByteArray("AB") << "pt_BR" << 'F';
        QTest::newRow("H is no letter") << QByteArray("H") << "de_CH" << 'C';
        QTest::newRow("locale outside the seven: English") << QByteArray() << "ru_RU" << 'B';
        QTest::newRow("Spanish locale") << QByteArray() << "es_MX" << 'D';
        QTest::newRow("Japanese locale") << QByteArray() << "ja_JP" << 'G';
    }

    void messageLanguage()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, locale);
        QFETCH(char, expected);
        QVERIFY(store(stored));
        // A default-constructed QLocale copies the current default. It is put back before the
        // comparison because a failed QCOMPARE returns at once and would leave the changed locale
        // to later rows.
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        const char letter = StoredLanguage::MessageLanguage();
        QLocale::setDefault(before);
        QCOMPARE(letter, expected);
    }

    // A stored language reads back as itself, and the file holds the letter as written.
    void storeReadsBack_data()
    {
        QTest::addColumn<int>("index");
        for (int index = 0; index < 7; ++index)
            QTest::addRow("%c", 'A' + index) << index;
    }

    void storeReadsBack()
    {
        QFETCH(int, index);
        // Starts without a file, so the bytes compared below are what Store creates and not an
        // edit of an earlier row's file.
        QVERIFY(store(QByteArray()));
        UserMessage error;
        QVERIFY2(StoredLanguage::Store(index, &error), qPrintable(error.text('B')));
        QCOMPARE(StoredLanguage::Index(), index);
        QFile file(m_folder.filePath(QStringLiteral("Tessel.ini")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("[Langue]\r\nValue=") + char('A' + index) + "\r\n");
    }

    // A user's first start on a system install stores the locale's language in the user's
    // own Tessel.ini, as the per-user installer does; nothing else is touched.
    void firstLanguage_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<bool>("systemInstall"); // the program folder is read-only
        QTest::addColumn<QByteArray>("shipped"); // the program folder's letter; null: none
        QTest::addColumn<QByteArray>("stored");  // the user's letter afterwards; null: none
        QTest::newRow("LC_ALL first") << QStringList{"LC_ALL=fr_FR.UTF-8", "LANG=de_DE.UTF-8"}
                                      << true << QByteArray() << QByteArray("A");
        QTest::newRow("LC_MESSAGES before LANG")
            << QStringList{"LC_MESSAGES=ja_JP.UTF-8", "LANG=it_IT.UTF-8"} << true << QByteArray()
            << QByteArray("G");
        QTest::newRow("LANG with a modifier")
            << QStringList{"LANG=de_DE@euro"} << true << QByteArray() << QByteArray("C");
        QTest::newRow("Brazilian Portuguese")
            << QStringList{"LANG=pt_BR.UTF-8"} << true << QByteArray() << QByteArray("F");
        QTest::newRow("C locale: English")
            << QStringList{"LANG=C.UTF-8"} << true << QByteArray() << QByteArray("B");
        QTest::newRow("no locale: English")
            << QStringList() << true << QByteArray() << QByteArray("B");
        QTest::newRow("the program folder's language stands")
            << QStringList{"LANG=fr_FR.UTF-8"} << true << QByteArray("E") << QByteArray();
        QTest::newRow("an install of one's own: the installer's job")
            << QStringList{"LANG=fr_FR.UTF-8"} << false << QByteArray() << QByteArray();
    }

    void firstLanguage()
    {
        QFETCH(QStringList, environment);
        QFETCH(bool, systemInstall);
        QFETCH(QByteArray, shipped);
        QFETCH(QByteArray, stored);
        // Root may write to a read-only folder, so a system install can only be played by an
        // unprivileged process; a true result ends the row here.
        if (systemInstall && PlumoTest::rerunUnprivileged())
            return;
        // Clears the machine's own locale first; otherwise the "no locale" row would see it, and
        // an outer LC_ALL would beat a row's LANG.
        for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
            qunsetenv(variable);
        for (const QString& setting : environment)
            qputenv(qPrintable(setting.section(u'=', 0, 0)), setting.section(u'=', 1).toUtf8());
        QVERIFY(store(shipped));
        const QString own = m_folder.userFilePath(QStringLiteral("Tessel.ini"));
        // Drops the user's file that an earlier row may have stored. The result is ignored because
        // there may be none.
        QFile::remove(own);
        if (systemInstall)
            QVERIFY(m_folder.makeReadOnly());

        StoredLanguage::StoreFirstLanguage();
        // Write permission comes back before the first check, since a failed check returns and the
        // next row must be able to write here again.
        QFile::setPermissions(m_folder.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile file(own);
        if (stored.isNull()) {
            QVERIFY(!file.exists());
        } else {
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), "[Langue]\r\nValue=" + stored + "\r\n");
        }
        // The program folder is as it was.
        QFile program(m_folder.filePath(QStringLiteral("Tessel.ini")));
        QCOMPARE(program.exists(), !shipped.isNull());
    }
};

QTEST_GUILESS_MAIN(TestStoredLanguage)
#include "TestStoredLanguage.moc"
