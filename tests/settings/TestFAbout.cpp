/*
 * Checks how FAbout::Verif() turns the letter in Tessel.ini into the language in use, seen in the
 * captions and options of Fconv and in the fields of State(). These objects are shared by the
 * whole process, so each test starts with a new program folder and a reset. A test then stores a
 * letter, calls Verif() and compares. The first FAbout::Instance() already applies the file, so
 * its content must be in place before that call when the load itself is tested.
 */
#include "settings/FAbout.h"
#include "settings/Fconv.h"
#include "settings/LibraryState.h"
#include "tests/support/TemporaryProgramFolder.h"
#include "tests/support/TesselIni.h"

#include <QFile>
#include <QTest>
#include <optional>

using namespace Trelk;

class TestFAbout : public QObject
{
    Q_OBJECT

    std::optional<PlumoTest::TemporaryProgramFolder> m_folder;

    QString tesselPath() const { return m_folder->filePath(QStringLiteral("Tessel.ini")); }

    // A failed QVERIFY returns from this helper only; the calling test goes on, already marked as
    // failed.
    void storeLetter(const QByteArray& letter)
    {
        QVERIFY(PlumoTest::WriteTesselIni(m_folder->path(), letter));
    }

    // Gives the lowest option that is set, or -1 for none. A result of 6 therefore also means that
    // options 0 to 5 are clear.
    int selected()
    {
        for (int i = 0; i < 7; ++i) {
            if (Fconv::Instance().OLang(i))
                return i;
        }
        return -1;
    }

    // The state before any language was applied: the captions still read "Command1", and the code
    // is 0, outside the 10 to 16 that the seven letters give.
    void verifyNoLanguage()
    {
        const Fconv& fconv = Fconv::Instance();
        QCOMPARE(fconv.Command1Caption[0], "Command1");
        QCOMPARE(fconv.Command1Caption[1], "Command1");
        QCOMPARE(selected(), -1);
        QCOMPARE(State().CodeLangue, 0);
        QCOMPARE(State().LibelleSav, QString());
        QCOMPARE(State().LibelleAnnul, QString());
        QCOMPARE(State().EtatOLang0, QString());
    }

private slots:
    // Runs before each data row as well, so no row sees the folder or the language of the one
    // before. After the reset the next Instance() call loads again.
    void init()
    {
        QVERIFY(m_folder.emplace().isValid());
        ResetLibraryStateForTesting();
    }

    void cleanup() { m_folder.reset(); }

    void verif_data()
    {
        QTest::addColumn<QByteArray>("letter");
        QTest::addColumn<int>("option");
        // Two columns, because Fconv and State() keep separate wordings: for B one has "Cancel"
        // and the other "cancel". The space at the end of the Spanish caption is part of the
        // expected text.
        QTest::addColumn<QString>("fconvCancel");
        QTest::addColumn<QString>("libelleAnnul");
        QTest::newRow("A French") << QByteArray("A") << 0 << "Annulé"
                                  << "Annulé";
        QTest::newRow("B English") << QByteArray("B") << 1 << "Cancel"
                                   << "cancel";
        QTest::newRow("C German") << QByteArray("C") << 2 << "cancel"
                                  << "cancel";
        QTest::newRow("D Spanish") << QByteArray("D") << 3 << "cancelación "
                                   << "cancelar";
        QTest::newRow("E Italian") << QByteArray("E") << 4 << "Cancel"
                                   << "cancel";
        QTest::newRow("F Portuguese") << QByteArray("F") << 5 << "Cancel"
                                      << "cancel";
        QTest::newRow("G Japanese") << QByteArray("G") << 6 << "Cancel"
                                    << "cancel";
        // Blanks and quotes around the letter are dropped before it is compared.
        QTest::newRow("quoted and padded letter") << QByteArray(" \"B\" ") << 1 << "Cancel"
                                                  << "cancel";
    }

    void verif()
    {
        QFETCH(QByteArray, letter);
        QFETCH(int, option);
        QFETCH(QString, fconvCancel);
        QFETCH(QString, libelleAnnul);
        storeLetter(letter);
        FAbout::Instance().Verif();
        const Fconv& fconv = Fconv::Instance();
        QCOMPARE(fconv.Command1Caption[0], "OK");
        QCOMPARE(fconv.Command1Caption[1], fconvCancel);
        QCOMPARE(selected(), option);
        // The code is the option index plus 10: G selects option 6 and gives 16.
        QCOMPARE(State().CodeLangue, option + 10);
        QCOMPARE(State().LibelleSav, "OK");
        QCOMPARE(State().LibelleAnnul, libelleAnnul);
        // Expected for every letter, also when the selected option is not 0.
        QCOMPARE(State().EtatOLang0, "True");
    }

    void noLanguage_data()
    {
        QTest::addColumn<QByteArray>("content");
        // A null array means that no file is written, which noLanguage() tells apart with
        // isNull().
        QTest::newRow("missing file") << QByteArray();
        QTest::newRow("missing key") << QByteArray("[Langue]\r\nOther=A\r\n");
        QTest::newRow("empty value") << QByteArray("[Langue]\r\nValue=\r\n");
        QTest::newRow("lower-case g") << QByteArray("[Langue]\r\nValue=g\r\n");
        QTest::newRow("lower-case a") << QByteArray("[Langue]\r\nValue=a\r\n");
        QTest::newRow("letter after G") << QByteArray("[Langue]\r\nValue=H\r\n");
        // The whole value has to match; a valid first letter is not enough.
        QTest::newRow("longer text") << QByteArray("[Langue]\r\nValue=AB\r\n");
        QTest::newRow("digit") << QByteArray("[Langue]\r\nValue=1\r\n");
    }

    void noLanguage()
    {
        QFETCH(QByteArray, content);
        if (!content.isNull())
            QVERIFY(m_folder->write(QStringLiteral("Tessel.ini"), content));
        FAbout::Instance().Verif();
        verifyNoLanguage();
        // With no file at the start, Verif() must not have created one.
        QVERIFY(!QFile::exists(tesselPath()) || !content.isNull());
    }

    void invalidLetterKeepsLastLanguage()
    {
        storeLetter("A");
        FAbout::Instance().Verif();
        // A lower-case letter is not valid, so everything set by "A" must stay, rather than fall
        // back to the state without a language.
        storeLetter("g");
        FAbout::Instance().Verif();
        QCOMPARE(Fconv::Instance().Command1Caption[1], "Annulé");
        QCOMPARE(State().LibelleAnnul, "Annulé");
        QCOMPARE(selected(), 0);
        QCOMPARE(State().CodeLangue, 10);
    }

    void languageChangeMovesSelection()
    {
        storeLetter("A");
        FAbout::Instance().Verif();
        storeLetter("G");
        FAbout::Instance().Verif();
        QCOMPARE(selected(), 6);
        QVERIFY(!Fconv::Instance().OLang(0));
        QCOMPARE(State().CodeLangue, 16);
        QCOMPARE(Fconv::Instance().Command1Caption[1], "Cancel");
    }

    void sameLanguageAgainLeavesPendingCode()
    {
        storeLetter("B");
        FAbout::Instance().Verif();
        // B has set 11. As the letter in the file is unchanged, the second Verif() must not put 11
        // back over the 13.
        State().CodeLangue = 13; // chosen on the settings panel since
        FAbout::Instance().Verif();
        QCOMPARE(State().CodeLangue, 13);
    }

    void firstUseLoadsAndAppliesOnce()
    {
        storeLetter("C");
        // Both questions must come before Instance(), which loads the two objects.
        QVERIFY(!FAbout::IsLoaded());
        QVERIFY(!Fconv::IsLoaded());
        FAbout& about = FAbout::Instance(); // the load runs Verif
        QVERIFY(FAbout::IsLoaded());
        QVERIFY(Fconv::IsLoaded());
        QCOMPARE(selected(), 2);
        QCOMPARE(State().LibelleAnnul, "cancel");

        // Applying again, by the load or by Verif, gives the same result.
        State().CodeLangue = 0;
        // The code stays 0 because C is already applied; setting it again would give 12.
        about.Form_Load();
        about.Verif();
        QCOMPARE(selected(), 2);
        QCOMPARE(State().CodeLangue, 0);
        QCOMPARE(Fconv::Instance().Command1Caption[1], "cancel");
    }

    void loadWithoutLanguage()
    {
        // Instance() has loaded once by itself, so these calls also show that repeated loads
        // without a file change nothing.
        FAbout::Instance().Form_Load();
        FAbout::Instance().Form_Load();
        verifyNoLanguage();
    }

    void letterRoundTrip()
    {
        UserMessage error;
        QCOMPARE(FAbout::Instance().EcrireINI2("Langue", "Value", "E", &error), QString());
        QVERIFY2(error.isNull(), qPrintable(error.text('B')));
        // Section and key are found in another case than they were written in.
        QCOMPARE(FAbout::Instance().LireINI2("langue", "VALUE"), "E");
        QFile file(tesselPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("[Langue]\r\nValue=E\r\n"));
        // The load inside the first Instance() came before the file existed, so the new letter
        // takes effect only with this call.
        FAbout::Instance().Verif();
        QCOMPARE(selected(), 4);
    }
};

QTEST_GUILESS_MAIN(TestFAbout)
#include "TestFAbout.moc"
