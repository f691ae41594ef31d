/*
 * Opens the file, print and message dialogs that Dialogs() puts up and checks how each one is set
 * up. For the file and print dialogs a callback is handed to inspectNextDialog first, because the
 * call that opens the dialog returns only once it is over; the callback copies the dialog's
 * settings into locals, which the test compares afterwards. The message tests need no callback:
 * showMessage returns with the box still open, and the box is looked up among the window's
 * children.
 */
#include "tests/support/NextDialog.h"
#include "widgets/UserDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

using Trelk::Dialogs;
using Trelk::UserDialogs;

using PlumoTest::inspectNextDialog;

// The system's dialogs themselves, opened for real and cancelled.
class TestUserDialogs : public QObject
{
    Q_OBJECT

private slots:
    // The save dialog must offer the last name used, add no suffix of its own and leave out the
    // question about overwriting; cancelling it gives an empty name.
    void saveDialog()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString lastName = folder.filePath(QStringLiteral("tape.txt"));
        QWidget window;
        window.show();

        // Each start value differs from the one expected below, so the test cannot pass on values
        // that the callback never set.
        bool seen = false;
        QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
        bool asksBeforeOverwrite = true;
        QString suffix = QStringLiteral("unset");
        QStringList offered;
        inspectNextDialog<QFileDialog>([&](QFileDialog* dialog) {
            // With no dialog to look at, `seen` stays false and the check after the call fails,
            // instead of a null pointer being used here.
            if (!dialog)
                return;
            seen = true;
            mode = dialog->acceptMode();
            asksBeforeOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
            suffix = dialog->defaultSuffix();
            offered = dialog->selectedFiles();
        });
        // QCOMPARE takes a null and an empty QString as equal, so either one counts as cancelled.
        QCOMPARE(Dialogs().saveFileName(&window, lastName), QString());
        QVERIFY(seen);
        QCOMPARE(mode, QFileDialog::AcceptSave);
        QVERIFY(!asksBeforeOverwrite);
        QCOMPARE(suffix, QString());
        QCOMPARE(offered, QStringList{lastName});
    }

    // Only an existing file can be chosen for reading.
    void openDialog()
    {
        QWidget window;
        window.show();
        bool seen = false;
        // These again start as the opposite of what is expected, so an unset value shows up as a
        // failure.
        QFileDialog::AcceptMode mode = QFileDialog::AcceptSave;
        QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
        inspectNextDialog<QFileDialog>([&](QFileDialog* dialog) {
            if (!dialog)
                return;
            seen = true;
            mode = dialog->acceptMode();
            fileMode = dialog->fileMode();
        });
        QCOMPARE(Dialogs().openFileName(&window), QString());
        QVERIFY(seen);
        QCOMPARE(mode, QFileDialog::AcceptOpen);
        QCOMPARE(fileMode, QFileDialog::ExistingFile);
    }

    // The dialog must work on the caller's own printer, which the comparison of addresses proves,
    // and have the options for a page range, a selection and the current page switched off.
    void printDialog()
    {
        QWidget window;
        window.show();
        QPrinter printer;

        bool seen = false;
        QPrinter* configured = nullptr;
        // Filled only by the callback: a list left empty differs from the three false values
        // expected, so a dialog that was not inspected cannot pass.
        QList<bool> options;
        inspectNextDialog<QPrintDialog>([&](QPrintDialog* dialog) {
            if (!dialog)
                return;
            seen = true;
            configured = dialog->printer();
            for (auto option :
                 {QAbstractPrintDialog::PrintPageRange, QAbstractPrintDialog::PrintSelection,
                  QAbstractPrintDialog::PrintCurrentPage})
                options << dialog->testOption(option);
        });
        QVERIFY(!Dialogs().choosePrinter(&window, printer));
        QVERIFY(seen);
        QCOMPARE(configured, &printer);
        QCOMPARE(options, (QList<bool>{false, false, false}));
    }

    // The tape is printed whole: with "Options >>" open on the page of copies, the dialog
    // offers no range of pages and no page set, only the number of copies.
    void printDialogOffersNoPageRange()
    {
        QWidget window;
        window.show();
        QPrinter printer;

        // This placeholder stays when no dialog was inspected and then appears in the failure
        // message; the callback clears it before collecting names.
        QStringList numberBoxes{QStringLiteral("no print dialog")};
        QStringList rangeChoices;
        inspectNextDialog<QPrintDialog>([&](QPrintDialog* dialog) {
            if (!dialog)
                return;
            // The button is found by the ending of its text. Unless the options are unfolded, the
            // widgets inside them count as hidden and would not be collected.
            for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
                if (button->text().endsWith(QStringLiteral(">>")))
                    button->click();
            }
            // A tab widget hides the pages that are not current, so the page of copies has to be
            // brought up before its widgets are looked at.
            if (auto* tabs = dialog->findChild<QTabWidget*>(QStringLiteral("tabs")))
                tabs->setCurrentWidget(dialog->findChild<QWidget*>(QStringLiteral("copiesTab")));
            // isVisibleTo asks whether the widget would show if the dialog did, so the answer does
            // not depend on the dialog being on screen at that moment.
            const auto offered = [dialog](const QWidget* widget) {
                return widget->isVisibleTo(dialog) && widget->isEnabled();
            };
            numberBoxes.clear();
            for (const QSpinBox* box : dialog->findChildren<QSpinBox*>()) {
                if (offered(box))
                    numberBoxes << box->objectName();
            }
            for (const QWidget* widget : dialog->findChildren<QWidget*>()) {
                // These are object names inside Qt's own print dialog. A widget that is absent,
                // hidden or disabled counts as not offered.
                static const QStringList rangeNames{
                    QStringLiteral("printRange"),       QStringLiteral("pagesRadioButton"),
                    QStringLiteral("pagesLineEdit"),    QStringLiteral("printSelection"),
                    QStringLiteral("printCurrentPage"), QStringLiteral("pageSetCombo")};
                if (rangeNames.contains(widget->objectName()) && offered(widget))
                    rangeChoices << widget->objectName();
            }
        });
        QVERIFY(!Dialogs().choosePrinter(&window, printer));
        // Finding "copies" also proves that the options were open; without it, the empty list of
        // range choices could merely mean that nothing was visible.
        QCOMPARE(numberBoxes, QStringList{QStringLiteral("copies")});
        QCOMPARE(rangeChoices, QStringList());
    }

    // Pairs each tone with the icon that the box must show for it.
    void messageHoldsNothingUp_data()
    {
        QTest::addColumn<UserDialogs::Tone>("tone");
        QTest::addColumn<QMessageBox::Icon>("icon");
        QTest::newRow("information") << UserDialogs::Tone::Information << QMessageBox::Information;
        QTest::newRow("warning") << UserDialogs::Tone::Warning << QMessageBox::Warning;
    }

    // The box is looked up right after showMessage returns, with no event loop run in between, so
    // it must already be open by then.
    void messageHoldsNothingUp()
    {
        QFETCH(UserDialogs::Tone, tone);
        QFETCH(QMessageBox::Icon, icon);
        QWidget window;
        window.show();
        Dialogs().showMessage(&window, QStringLiteral("Title"), QStringLiteral("Text"), tone);
        // Returned at once, with the message up and nothing modal.
        QPointer<QMessageBox> box = window.findChild<QMessageBox*>();
        QVERIFY(box);
        QVERIFY(box->isVisible());
        QCOMPARE(box->windowModality(), Qt::NonModal);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(box->windowTitle(), QStringLiteral("Title"));
        QCOMPARE(box->text(), QStringLiteral("Text"));
        QCOMPARE(box->icon(), icon);
        // The QPointer turns null when the box is deleted, so a closed message must not linger as
        // a child of the window. QTRY_VERIFY runs the event loop while it waits, which a deferred
        // deletion needs.
        box->close();
        QTRY_VERIFY(!box);
    }

    // A message that is open already comes to the front instead of opening again.
    void sameMessageOpensOnce()
    {
        QWidget window;
        window.show();
        // Title and tone stay fixed, so only the text tells one message from another here.
        const auto warn = [&window](const QString& text) {
            Dialogs().showMessage(&window, QStringLiteral("Converter"), text,
                                  UserDialogs::Tone::Warning);
        };
        for (int i = 0; i < 200; ++i)
            warn(QStringLiteral("\"12a\" is not a number."));
        QCOMPARE(window.findChildren<QMessageBox*>().size(), 1);
        warn(QStringLiteral("\"12b\" is not a number."));
        QCOMPARE(window.findChildren<QMessageBox*>().size(), 2);
        // Children are listed in the order they were added, so this is the "12a" box. Once it is
        // gone only "12b" is left, and the same warning has to open a new box, which makes two
        // again.
        QPointer<QMessageBox> first = window.findChildren<QMessageBox*>().constFirst();
        first->close();
        QTRY_VERIFY(!first);
        warn(QStringLiteral("\"12a\" is not a number."));
        QCOMPARE(window.findChildren<QMessageBox*>().size(), 2);
    }
};

// Supplies a main() with the QApplication that the widgets need.
QTEST_MAIN(TestUserDialogs)
#include "TestUserDialogs.moc"
