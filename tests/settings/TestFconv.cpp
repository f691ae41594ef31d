/*
 * Checks the form's settings object and the INI functions behind it against a throwaway program
 * folder. Before each test the folder is made anew and the library's state is reset, so the first
 * Fconv::Instance() call of a test loads from the Money.ini stored by then. A test that needs
 * particular rates at loading therefore calls storeMoney first. Language selection is followed in
 * two places, the option marks of the form and CodeLangue in the shared State(), because the two
 * can differ.
 */
#include "common/ProgramFolder.h"
#include "settings/FAbout.h"
#include "settings/Fconv.h"
#include "settings/LibraryState.h"
#include "settings/LireMoneyINI.h"
#include "tests/support/TemporaryProgramFolder.h"
#include "tests/support/Unprivileged.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <optional>
#include <sys/stat.h>

using namespace Trelk;

class TestFconv : public QObject
{
    Q_OBJECT

    std::optional<PlumoTest::TemporaryProgramFolder> m_folder;

    // A failed QVERIFY in here leaves only this helper: the test is marked as failed, but its
    // remaining lines still run.
    void storeMoney(const QByteArray& content)
    {
        QVERIFY(m_folder->write(QStringLiteral("Money.ini"), content));
    }

    // Comparing the whole list, not one mark, also shows that the other options lost theirs.
    QList<bool> selection()
    {
        QList<bool> marks;
        for (int i = 0; i < 7; ++i)
            marks << Fconv::Instance().OLang(i);
        return marks;
    }

private slots:
    void init()
    {
        QVERIFY(m_folder.emplace().isValid());
        ResetLibraryStateForTesting();
    }

    void cleanup() { m_folder.reset(); }

    void programFolderIsTheModulesFolder()
    {
        // An empty path lifts the override, so the lookup falls back to the folder of the module
        // that holds the settings code.
        SetProgramFolderForTesting({});
        // The settings code is linked into this test program.
        const QString folder = QCoreApplication::applicationDirPath();
        QCOMPARE(ProgramFolder(), folder);
        for (const auto& [file, name] : {std::pair{SettingsFile::Money, "/Money.ini"},
                                         std::pair{SettingsFile::Tessel, "/Tessel.ini"}}) {
            QCOMPARE(SettingsFileToRead(file), folder + name);
            QCOMPARE(SettingsFileToWrite(file), folder + name);
        }
        SetProgramFolderForTesting(m_folder->path());
        QCOMPARE(SettingsFileToRead(SettingsFile::Money), m_folder->filePath("Money.ini"));
    }

    // A program folder the user may not write, as a system install has it: the settings
    // files are the user's own, a missing one is read from the program folder, and the
    // program folder is never written.
    void systemInstall()
    {
        // Root can write whatever the permission bits say, so makeReadOnly would prove nothing
        // there.
        if (PlumoTest::rerunUnprivileged())
            return;
        const QByteArray shipped =
            "; the administrator's rates\r\n[Money]\r\nYen=130\r\nEuro=1\r\n";
        storeMoney(shipped);
        QVERIFY(m_folder->makeReadOnly());
        Fconv& fconv = Fconv::Instance();
        QCOMPARE(LireMoneyINI("Money", "Yen"), "130");

        // The first write makes the user's folder and keeps what the program folder held.
        UserMessage error;
        fconv.EcrireINI("Money", "Yen", "157.35", &error);
        QVERIFY2(error.isNull(), qPrintable(error.text('B')));
        FAbout::Instance().EcrireINI2("Langue", "Value", "C", &error);
        QVERIFY2(error.isNull(), qPrintable(error.text('B')));
        const QString money = m_folder->userFilePath("Money.ini");
        QFile file(money);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Only the Yen line differs from the shipped text; the comment line, the order and the
        // Euro rate came over unchanged.
        QCOMPARE(file.readAll(),
                 "; the administrator's rates\r\n[Money]\r\nYen=157.35\r\nEuro=1\r\n");
        struct stat folder
        {};
        QCOMPARE(::stat(QFile::encodeName(QFileInfo(money).path()).constData(), &folder), 0);
        // The mask drops the file type bits and leaves the permissions: 0700, the owner alone.
        QCOMPARE(folder.st_mode & 07777, 0700u);
        QCOMPARE(LireMoneyINI("Money", "Yen"), "157.35");
        QCOMPARE(fconv.LireINI("Money", "Euro"), "1");
        QCOMPARE(FAbout::Instance().LireINI2("Langue", "Value"), "C");

        // Nothing was written, created or locked in the program folder.
        QCOMPARE(QDir(m_folder->path())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"Money.ini"});
        QFile program(m_folder->filePath("Money.ini"));
        QVERIFY(program.open(QIODevice::ReadOnly));
        QCOMPARE(program.readAll(), shipped);
    }

    void freshInstance()
    {
        // This has to come before the test's first Instance() call, which does the loading.
        QVERIFY(!Fconv::IsLoaded());
        storeMoney("[money]\r\ndollarsus=1.1\r\nLIVREEN=0.8\r\nYen=130\r\n");
        Fconv& fconv = Fconv::Instance();
        QVERIFY(Fconv::IsLoaded());
        QCOMPARE(fconv.Command1Caption[0], "Command1");
        QCOMPARE(fconv.Command1Caption[1], "Command1");
        QCOMPARE(fconv.Caption, "Brumand Configuration");
        QCOMPARE(fconv.Frame1Caption, "Money");
        QCOMPARE(fconv.Label1Caption[3], "Dollars canadien");
        // Section and key names match in any ASCII case. The fourth rate has no line in the file
        // and stays empty.
        QCOMPARE(fconv.Text1, (std::array<QString, 4>{"1.1", "0.8", "130", ""}));
        QCOMPARE(fconv.OLangCaption,
                 (std::array<QString, 7>{"Français", "English", "Deutsh", "Español", "Italiano",
                                         "Português", "Japanese"}));
        QCOMPARE(selection(), QList<bool>(7, false));
        // Loading selects no language: the options give codes 10 to 16, and 0 is none of them.
        QCOMPARE(State().CodeLangue, 0);
    }

    void selectInCode_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < 7; ++i)
            QTest::addRow("OLang(%d)", i) << i;
    }

    void selectInCode()
    {
        QFETCH(int, index);
        Fconv& fconv = Fconv::Instance();
        // Another option goes first, so that selecting index is a real change: index 3 takes the
        // code from 10 to 13, index 0 from 11 to 10.
        fconv.SetOLang(index == 0 ? 1 : 0, true);
        fconv.SetOLang(index, true);
        QCOMPARE(State().CodeLangue, index + 10);
        QList<bool> expected(7, false);
        expected[index] = true;
        QCOMPARE(selection(), expected);
    }

    void selectingTheSelectedOptionRunsNoClick()
    {
        Fconv& fconv = Fconv::Instance();
        fconv.SetOLang(2, true);
        State().CodeLangue = 14; // another panel changed it meanwhile
        // The mark is already set, so no click runs and 14 is not overwritten with 12.
        fconv.SetOLang(2, true);
        QCOMPARE(State().CodeLangue, 14);
        // Clearing a mark runs no click either, but it makes the next selection a change again,
        // which brings back 12.
        fconv.SetOLang(2, false);
        QVERIFY(!fconv.OLang(2));
        QCOMPARE(State().CodeLangue, 14);
        fconv.SetOLang(2, true);
        QCOMPARE(State().CodeLangue, 12);
    }

    void clickDoesNotSelect()
    {
        Fconv& fconv = Fconv::Instance();
        fconv.SetOLang(1, true);
        // The click handler sets the code, 6 + 10 = 16, and leaves the mark on option 1.
        fconv.OLang_Click(6);
        QCOMPARE(State().CodeLangue, 16);
        QVERIFY(fconv.OLang(1));
        QVERIFY(!fconv.OLang(6));
        // Valid indexes run from 0 to 6. Others change neither the code nor the mark, in the
        // handler and in the setter alike.
        fconv.OLang_Click(7);
        fconv.OLang_Click(-1);
        fconv.SetOLang(7, true);
        QCOMPARE(State().CodeLangue, 16);
        QVERIFY(fconv.OLang(1));
    }

    void loadAgainChangesNothingVisible()
    {
        Fconv& fconv = Fconv::Instance();
        fconv.SetOLang(4, true);
        fconv.Command1Caption = {"OK", "Cancel"};
        storeMoney("[Money]\r\nYen=140\r\n");
        // Loading again rereads the rates but keeps changed captions and the selected option.
        fconv.Form_Load();
        QCOMPARE(fconv.Command1Caption[0], "OK");
        QCOMPARE(fconv.Command1Caption[1], "Cancel");
        QVERIFY(fconv.OLang(4));
        QCOMPARE(fconv.Text1[2], "140");
    }

    void ratesRoundTrip()
    {
        Fconv& fconv = Fconv::Instance();
        UserMessage error{Message::FileNotWritten, {}}; // stale
        // The returned string is empty on success and on failure alike, so only the error argument
        // tells them apart; success has to clear an old message.
        QCOMPARE(fconv.EcrireINI("Money", "DollarsUS", "1,08", &error), QString());
        QVERIFY(error.isNull());
        QCOMPARE(fconv.LireINI("MONEY", "dollarsus"), "1,08");
        QCOMPARE(LireMoneyINI("Money", "DollarsUs"), "1,08");
        QCOMPARE(LireMoneyINI("YenMoney", "DollarsUs"), QString());
    }

    void failedWriteIsReported()
    {
        QFile plain(m_folder->filePath("plain"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        // A plain file stands where the folder should be, so no Money.ini can be made below it,
        // even by root.
        SetProgramFolderForTesting(plain.fileName());
        UserMessage error;
        QCOMPARE(Fconv::Instance().EcrireINI("Money", "Yen", "130", &error), QString());
        QVERIFY(!error.isNull());
        // Emptied so that the next check cannot pass on the first failure's message.
        error = {};
        QCOMPARE(Fconv::Instance().EcrireINI("Money", "Yen", "1\n[Langue]\nValue=G", &error), "");
        QVERIFY(!error.isNull());
    }
};

QTEST_GUILESS_MAIN(TestFconv)
#include "TestFconv.moc"
