/*
 * Checks that the texts Qt supplies for its own dialogs and text box menus appear in the language
 * picked by a letter from 'A' to 'G'. The table tests switch with UseQtLanguage, open a dialog or
 * menu and compare its words by position; the last two start the host window and switch through a
 * rewritten Tessel.ini and a call of Timer1_Timer. The tests share one fixture and the language of
 * the process, which cleanup resets after each row. An inspector has to be armed before the call
 * that opens its modal dialog.
 */
#include "host/F1.h"
#include "host/Fabout.h"
#include "host/Language.h"
#include "host/QtTranslation.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/HostFixture.h"
#include "tests/support/ModalWatchdog.h"
#include "tests/support/NextDialog.h"
#include "tests/support/TesselIni.h"
#include "widgets/UserDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using Plumo::F1;
using Plumo::Fabout;

using PlumoTest::inspectNextDialog;

namespace {

// The entries of a text box's context menu, without their shortcuts, separators and the
// marks of their access keys, which differ between the one-line and the many-line box.
QStringList menuWords(QMenu* menu)
{
    QStringList words;
    for (const QAction* action : menu->actions()) {
        // Qt may write the shortcut behind a tab in the action's text. "&Undo\tCtrl+Z" gives
        // "&Undo" as its first section and then "Undo" without the ampersand.
        if (!action->isSeparator())
            words << action->text().section(u'\t', 0, 0).remove(u'&');
    }
    // createStandardContextMenu hands the menu to its caller, so this helper takes it over and
    // frees it once the words are copied. The pointer passed in must not be used afterwards.
    delete menu;
    return words;
}

// The order counts, since the lists are compared entry by entry. English and German stand here
// because several tests share them; the other languages appear once, in contextMenu_data.
const QStringList englishMenu{QStringLiteral("Undo"),      QStringLiteral("Redo"),
                              QStringLiteral("Cut"),       QStringLiteral("Copy"),
                              QStringLiteral("Paste"),     QStringLiteral("Delete"),
                              QStringLiteral("Select All")};
const QStringList germanMenu{QStringLiteral("Rückgängig"),     QStringLiteral("Wiederherstellen"),
                             QStringLiteral("Ausschneiden"),   QStringLiteral("Kopieren"),
                             QStringLiteral("Einfügen"),       QStringLiteral("Löschen"),
                             QStringLiteral("Alles auswählen")};

// A missing box or button gives "(none)" instead of a null access inside the dialog's event loop,
// so the failure shows up as a differing word in the final comparison.
QString buttonText(QDialogButtonBox* box, QDialogButtonBox::StandardButton which)
{
    QPushButton* button = box ? box->button(which) : nullptr;
    return button ? button->text() : QStringLiteral("(none)");
}

} // namespace

// The words Qt draws itself follow the language Plumo shows.
class TestQtWords : public QObject
{
    Q_OBJECT

private:
    // Built with the test object, after QTEST_MAIN has made the QApplication. One fixture serves
    // the whole class, so a Tessel.ini written by one test would meet the next one if cleanup left
    // it in the folder.
    PlumoTest::HostFixture m_host{0};

private slots:
    void initTestCase()
    {
        QVERIFY(m_host.isReady());
        // scripts/deps.sh installs them for the tests.
        const QDir translations(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        // 'B' is left out: English is the language of Qt's own source texts and needs no file. A
        // missing file would otherwise show as English words in a later table, far from the cause.
        // When this slot fails, Qt Test skips the tests themselves.
        for (const char letter : {'A', 'C', 'D', 'E', 'F', 'G'}) {
            const QString file = QStringLiteral("qtbase_") + Plumo::QtTranslationName(letter) +
                                 QStringLiteral(".qm");
            QVERIFY2(translations.exists(file),
                     qPrintable(translations.filePath(file) +
                                QStringLiteral(" is missing: install qt6-translations-l10n")));
        }
    }

    // Runs after each data row, a failed one included. The host stops before its Tessel.ini is
    // deleted, so the window is not running when the file goes away. The watchdog is checked last,
    // so that a failure there finds the shared state already reset.
    void cleanup()
    {
        Plumo::UseQtLanguage('B');
        Plumo::SetQtTranslationsFolderForTesting({});
        Trelk::SetDialogsForTesting(nullptr);
        m_host.stop();
        QFile::remove(m_host.folder().filePath(QStringLiteral("Tessel.ini")));
        PLUMO_VERIFY_NO_MODAL(m_host.watchdog());
    }

    void saveDialog_data()
    {
        QTest::addColumn<char>("letter");
        QTest::addColumn<QStringList>("words"); // title, labels, then the buttons
        // Unlike the menu lists, these words keep their ampersands, so a change of an access key
        // in Qt's translation fails the row too.
        QTest::newRow("English") << 'B' << QStringList{"Save As",        "Look in:", "File &name:",
                                                       "Files of type:", "&Save",    "Cancel"};
        QTest::newRow("German") << 'C'
                                << QStringList{"Speichern unter",   "Suchen in:", "Datei&name:",
                                               "Dateien des Typs:", "S&peichern", "Abbrechen"};
        QTest::newRow("Japanese") << 'G'
                                  << QStringList{"名前を付けて保存", "アドレス:", "ファイル名(&N):",
                                                 "ファイルの種類:",  "保存(&S)",  "キャンセル"};
    }

    // The tape's save dialog, Qt's own and not the desktop's under the offscreen platform.
    void saveDialog()
    {
        QFETCH(char, letter);
        QFETCH(QStringList, words);
        Plumo::UseQtLanguage(letter);
        QWidget window;
        window.show();
        // The inspector gets a null pointer when no matching dialog came up and then leaves this
        // text in place, so the comparison at the end reports "no file dialog" against the
        // expected words.
        QStringList seen{QStringLiteral("no file dialog")};
        inspectNextDialog<QFileDialog>([&seen](QFileDialog* dialog) {
            if (!dialog)
                return;
            seen.clear();
            seen << dialog->windowTitle();
            // Object names from Qt's own widget dialog. A label that cannot be found adds "(none)"
            // and keeps the later words at their positions in the list.
            for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
                auto* label = dialog->findChild<QLabel*>(QLatin1String(name));
                seen << (label ? label->text() : QStringLiteral("(none)"));
            }
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            seen << buttonText(buttons, QDialogButtonBox::Save)
                 << buttonText(buttons, QDialogButtonBox::Cancel);
        });
        // The call blocks in the dialog's event loop, where the inspector armed above runs; seen
        // is therefore filled by the time it returns. The empty name shows that the dialog ended
        // without a file being accepted.
        QCOMPARE(Trelk::Dialogs().saveFileName(&window, {}), QString());
        QCOMPARE(seen, words);
    }

    void printDialog_data()
    {
        QTest::addColumn<char>("letter");
        QTest::addColumn<QStringList>("words"); // title, "Properties", the buttons
        QTest::newRow("English") << 'B'
                                 << QStringList{"Print", "P&roperties", "&Print", "Cancel",
                                                "&Options >>"};
        QTest::newRow("German") << 'C'
                                << QStringList{"Drucken", "&Eigenschaften", "&Drucken", "Abbrechen",
                                               "&Einstellungen >>"};
        QTest::newRow("Japanese") << 'G'
                                  << QStringList{"印刷", "プロパティ(&R)", "印刷(&P)", "キャンセル",
                                                 "オプション(&O) >>"};
    }

    // The print dialog of the print module, loaded as on the first print.
    void printDialog()
    {
        QFETCH(char, letter);
        QFETCH(QStringList, words);
        Plumo::UseQtLanguage(letter);
        QWidget window;
        window.show();
        QPrinter printer;
        QStringList seen{QStringLiteral("no print dialog")};
        inspectNextDialog<QPrintDialog>([&seen](QPrintDialog* dialog) {
            if (!dialog)
                return;
            seen.clear();
            seen << dialog->windowTitle();
            auto* properties = dialog->findChild<QPushButton*>(QStringLiteral("properties"));
            seen << (properties ? properties->text() : QStringLiteral("(none)"));
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            // The print button is the box's Ok button with another text, so it is asked for as Ok
            // and expected to read "&Print" in English.
            seen << buttonText(buttons, QDialogButtonBox::Ok)
                 << buttonText(buttons, QDialogButtonBox::Cancel);
            // The options button is not one of the standard buttons and is found by its role
            // instead. Without a button box the list is empty, and the loop body, which uses the
            // box, does not run.
            const QList<QAbstractButton*> reset =
                buttons ? buttons->buttons() : QList<QAbstractButton*>{};
            for (QAbstractButton* button : reset) {
                if (buttons->buttonRole(button) == QDialogButtonBox::ResetRole)
                    seen << button->text();
            }
        });
        // A false result means that no printer was accepted; the dialog was opened for its texts
        // alone.
        QVERIFY(!Trelk::Dialogs().choosePrinter(&window, printer));
        QCOMPARE(seen, words);
    }

    void contextMenu_data()
    {
        QTest::addColumn<char>("letter");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("French") << 'A'
                                << QStringList{"Annuler", "Rétablir",  "Couper",           "Copier",
                                               "Coller",  "Supprimer", "Tout sélectionner"};
        QTest::newRow("English") << 'B' << englishMenu;
        QTest::newRow("German") << 'C' << germanMenu;
        QTest::newRow("Spanish") << 'D'
                                 << QStringList{"Deshacer", "Rehacer", "Cortar",          "Copiar",
                                                "Pegar",    "Borrar",  "Seleccionar todo"};
        QTest::newRow("Italian") << 'E'
                                 << QStringList{"Annulla", "Rifai",   "Taglia",         "Copia",
                                                "Incolla", "Elimina", "Seleziona tutto"};
        QTest::newRow("Portuguese")
            << 'F' << QStringList{"Desfazer", "Refazer", "Recortar",       "Copiar",
                                  "Colar",    "Excluir", "Selecionar tudo"};
        // Japanese puts the access key in brackets behind the word, and menuWords drops just the
        // ampersand: "元に戻す(&U)" is compared as "元に戻す(U)".
        QTest::newRow("Japanese") << 'G' << QStringList{"元に戻す(U)", "やり直す(R)", "切り取り(T)",
                                                        "コピー(C)",   "貼り付け(P)", "削除",
                                                        "すべてを選択"};
    }

    // A right click in a one-line and in a many-line text box.
    void contextMenu()
    {
        QFETCH(char, letter);
        QFETCH(QStringList, words);
        Plumo::UseQtLanguage(letter);
        QCOMPARE(Plumo::QtLanguage(), letter);
        // Both boxes build their menu anew at each request, so the words come from the translation
        // in force at that moment. The boxes themselves need not be shown for it.
        QLineEdit line;
        QCOMPARE(menuWords(line.createStandardContextMenu()), words);
        QPlainTextEdit text;
        QCOMPARE(menuWords(text.createStandardContextMenu()), words);
    }

    // Another program, or the settings page, stores a language while the window is open:
    // at the tick that renames the window, the next context menu speaks it too; back in
    // English it is English again.
    void followsStoredLanguage()
    {
        PlumoTest::FakeDialogs dialogs;
        QVERIFY(PlumoTest::WriteTesselIni(m_host.folder().path(), "B"));
        F1* const f1 = m_host.start();
        // The entry line of the calculator page, from the library, which builds the page's
        // controls when it is first shown.
        f1->SSTab1->setCurrentIndex(0);
        auto* entry = f1->TrelkPro1->findChild<QPlainTextEdit*>(QStringLiteral("Text2"));
        QVERIFY(entry);
        QCOMPARE(menuWords(entry->createStandardContextMenu()), englishMenu);

        // Each step pairs the window's caption with the menu expected after the same tick. The
        // second step checks that going back to English takes the German words out again.
        const struct
        {
            QByteArray letter;
            QString caption;
            QStringList menu;
        } steps[] = {
            {"C", QStringLiteral("Sorvane 1 Deutsch"), germanMenu},
            {"B", QStringLiteral("Sorvane 1 English"), englishMenu},
        };
        for (const auto& step : steps) {
            QVERIFY(PlumoTest::WriteTesselIni(m_host.folder().path(), step.letter));
            // Called directly instead of waiting for the timer, so the file just written is picked
            // up before the next line looks at the caption.
            f1->Timer1_Timer();
            QCOMPARE(f1->windowTitle(), step.caption);
            QCOMPARE(menuWords(entry->createStandardContextMenu()), step.menu);
        }
        QCOMPARE(dialogs.messages(), QStringList());
    }

    // Without Qt's translation file Plumo runs in English, as before, and says nothing.
    void missingTranslation()
    {
        PlumoTest::FakeDialogs dialogs;
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        // Set before the language changes, because the file is looked for at a change. The folder
        // is empty, so the German file cannot be found there.
        Plumo::SetQtTranslationsFolderForTesting(empty.path());
        QVERIFY(PlumoTest::WriteTesselIni(m_host.folder().path(), "B"));
        F1* const f1 = m_host.start();
        QVERIFY(PlumoTest::WriteTesselIni(m_host.folder().path(), "C"));
        // The pattern matches a warning with at least one character, so from here to the end of
        // this test such a warning is a failure. Starting the window above is not covered.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        f1->Timer1_Timer();
        QCOMPARE(f1->windowTitle(), QStringLiteral("Sorvane 1 Deutsch"));
        // The caption and the reported letter follow the stored language although Qt's words stay
        // English: the letter tells what was asked for, not whether a file was loaded.
        QCOMPARE(Plumo::QtLanguage(), 'C');
        QLineEdit line;
        QCOMPARE(menuWords(line.createStandardContextMenu()), englishMenu);
        QCOMPARE(dialogs.messages(), QStringList());
        // A file that appears later is read at the next change of language.
        Plumo::SetQtTranslationsFolderForTesting({});
        // The language is already 'C' here, so asking for 'C' again would be no change. The detour
        // through 'B' makes the second request one, and the German file is looked for again.
        Plumo::UseQtLanguage('B');
        Plumo::UseQtLanguage('C');
        QCOMPARE(menuWords(line.createStandardContextMenu()), germanMenu);
    }
};

// QTEST_MAIN makes the QApplication that widgets need. The .moc file is included at the end
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestQtWords)
#include "TestQtWords.moc"
