// The reference-rates dialog with the real "Option" panel, through its buttons: a file is
// read and shown, "Put into the grid" fills the boxes, the panel's OK stores them; Cancel,
// Escape and every failure change nothing.
#include "option/Option.h"
#include "option/ReferenceRatesDialog.h"
#include "rates/ReferenceRates.h"
#include "settings/LibraryState.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/Files.h"
#include "tests/support/Separator.h"
#include "tests/support/TemporaryProgramFolder.h"
#include "tests/support/TesselIni.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <memory>

using Trelk::Option;
using Trelk::ReferenceRatesDialog;

namespace {

// The Money.ini every test starts from. Its figures differ from those the daily file gives, so a
// box or file that was wrongly changed shows up: "1,1" in the first box would become
// "0,8517162082". Tests compare the whole file byte for byte with this text, so the CRLF line ends
// and the key order count too.
const QByteArray storedRates = "[Money]\r\nDollarsUS=1,1\r\nLivreEn=0,85\r\nYen=160\r\n"
                               "DollarsCa=1,5\r\nEuro=1\r\n"
                               "[DMoney]\r\nDollarsUS=1\r\nLivreEn=0,78\r\nYen=150\r\n"
                               "DollarsCa=1,37\r\nEuro=0,91\r\n"
                               "[YenMoney]\r\nDollarsUS=0,0067\r\nLivreEn=0,0052\r\nYen=1\r\n"
                               "DollarsCa=0,0091\r\nEuro=0,0062\r\n";

// PLUMO_TEST_DATA must be defined as a string literal, as it is joined to the file name at compile
// time. Tests rely on both the file's name, which is shown as the source, and the date inside it.
QString ecbDaily()
{
    return QStringLiteral(PLUMO_TEST_DATA "/eurofxref-daily-2021-03-30.xml");
}

// An HTTP server on 127.0.0.1 that answers every request the same way: with `content` under
// `status`, or never (an empty status).
class LoopbackServer : public QObject
{
public:
    // Everything runs through lambdas, so the class needs no Q_OBJECT. The server lives in the
    // test's own thread and can answer only while the event loop turns, for example inside a QTRY_
    // macro.
    LoopbackServer(QByteArray status, QByteArray content)
        : m_status(std::move(status)), m_content(std::move(content))
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so all of them are taken. Each
            // socket is handed to this object and lives as long as it does.
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // A request can arrive in pieces. The bytes are gathered until the blank line
                    // that ends the HTTP header, and with an empty status they are still recorded,
                    // so requested() turns true although no answer goes out.
                    m_request += socket->readAll();
                    if (!m_request.contains("\r\n\r\n") || m_status.isEmpty())
                        return;
                    socket->write("HTTP/1.1 " + m_status + "\r\nContent-Type: text/xml\r\n" +
                                  "Content-Length: " + QByteArray::number(m_content.size()) +
                                  "\r\nConnection: close\r\n\r\n" + m_content);
                    // Qt sends what is still in the write buffer before it closes the connection,
                    // so the answer is not cut short.
                    socket->disconnectFromHost();
                });
            }
        });
        // No port is given, so the system picks a free one and parallel runs do not collide. url()
        // reads the port back, which is why it can be built only after this call.
        m_server.listen(QHostAddress::LocalHost);
    }

    QUrl url() const
    {
        return QUrl(
            QStringLiteral("http://127.0.0.1:%1/eurofxref-daily.xml").arg(m_server.serverPort()));
    }
    // True from the first byte received, before the request is complete.
    bool requested() const { return !m_request.isEmpty(); }

private:
    QTcpServer m_server;
    QByteArray m_status;
    QByteArray m_content;
    QByteArray m_request;
};

} // namespace

class TestReferenceRatesDialog : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around each test, and for a test with a _data slot around
    // each of its rows, so no row sees the files or the state of the row before.
    void init();
    void cleanup();

    void fileIntoGridThenOkStores();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void badFileChangesNothing_data();
    void badFileChangesNothing();
    void recentRatesGiveNoWarning();
    void keyMissingKeepsItsBox();
    void textsInTheShownLanguage_data();
    void textsInTheShownLanguage();
    void everyControlByTab();
    void downloadIntoGrid();
    void downloadFailureChangesNothing();
    void stoppedDownloadChangesNothing_data();
    void stoppedDownloadChangesNothing();

private:
    // Full path of a file in the temporary program folder, valid only between init() and
    // cleanup().
    QString path(const QString& name) const { return m_dir->filePath(name); }
    std::unique_ptr<Option> makePanel();
    // Opens the dialog from the panel's button.
    ReferenceRatesDialog* openDialog(Option& panel);
    QString boxText(Option& panel, int column, int row) const;

    std::unique_ptr<PlumoTest::TemporaryProgramFolder> m_dir;
    // One object serves all tests, so init() clears what an earlier one left. A test sets the file
    // name before it clicks "Open", as the click asks for it at once.
    PlumoTest::FakeDialogs m_dialogs;
};

// Sets what the expected texts depend on: the letter B gives the English texts and the comma is
// the decimal separator. The files must be there before makePanel(), whose boxes show the stored
// rates.
void TestReferenceRatesDialog::init()
{
    m_dir = std::make_unique<PlumoTest::TemporaryProgramFolder>();
    QVERIFY(m_dir->isValid());
    Trelk::ResetLibraryStateForTesting();
    m_dialogs.clear();
    PlumoTest::useSeparator(u',');
    QVERIFY(PlumoTest::WriteTesselIni(m_dir->path(), "B"));
    QVERIFY(PlumoTest::store(path(QStringLiteral("Money.ini")), storedRates));
}

void TestReferenceRatesDialog::cleanup()
{
    PlumoTest::restoreSeparator();
    Trelk::ResetLibraryStateForTesting();
    m_dir.reset();
    // Failures are said in the dialog, never in a message box.
    QVERIFY2(m_dialogs.messages().isEmpty(), qPrintable(m_dialogs.messages().join(u"\n")));
}

// Callers keep the panel for the whole test, as the dialog is found among its children. A window
// that is not exposed gives only a warning here, since QVERIFY returns without a value and cannot
// be used in a function that returns one.
std::unique_ptr<Option> TestReferenceRatesDialog::makePanel()
{
    auto panel = std::make_unique<Option>();
    panel->show();
    if (!QTest::qWaitForWindowExposed(panel.get()))
        qWarning("the panel was not exposed");
    return panel;
}

// The click returns while the modal dialog is still open, so the test can go on driving it. Gives
// null if the button or the dialog is not found, which callers check with QVERIFY.
ReferenceRatesDialog* TestReferenceRatesDialog::openDialog(Option& panel)
{
    auto* button = panel.findChild<QPushButton*>(QStringLiteral("ReferenceRates"));
    if (!button)
        return nullptr;
    QTest::mouseClick(button, Qt::LeftButton);
    auto* dialog = panel.findChild<ReferenceRatesDialog*>();
    if (dialog && !QTest::qWaitForWindowExposed(dialog))
        qWarning("the dialog was not exposed");
    return dialog;
}

// Columns 0 to 2 are the sections [Money], [DMoney] and [YenMoney]; rows 0 to 4 are the keys in
// file order, from DollarsUS to Euro. Column 1, row 2 is therefore "Text2(2)", the yen in
// [DMoney]. A missing box gives a text that matches no expected value, so the comparison fails
// instead of the test crashing.
QString TestReferenceRatesDialog::boxText(Option& panel, int column, int row) const
{
    auto* box = panel.findChild<QLineEdit*>(QStringLiteral("Text%1(%2)").arg(column + 1).arg(row));
    return box ? box->text() : QStringLiteral("<no box>");
}

// Follows the rates through three stages and checks at each that the next is still untouched: the
// preview, then the boxes of the page, then Money.ini.
void TestReferenceRatesDialog::fileIntoGridThenOkStores()
{
    auto panel = makePanel();
    // QPointer turns null when the dialog is deleted, which lets the test wait for that without
    // touching a dead object.
    QPointer<ReferenceRatesDialog> dialog = openDialog(*panel);
    QVERIFY(dialog);
    QVERIFY(dialog->isModal());
    QCOMPARE(QApplication::activeModalWidget(), dialog.data());
    QVERIFY(!dialog->PutIntoGrid->isEnabled());

    m_dialogs.setNextOpenFileName(ecbDaily());
    QTest::mouseClick(dialog->OpenFile, Qt::LeftButton);
    QCOMPARE(m_dialogs.openDialogs, 1);

    QVERIFY(dialog->Source->isVisible());
    QVERIFY2(dialog->Source->text().startsWith(u"Source: ") &&
                 dialog->Source->text().contains(u"eurofxref-daily-2021-03-30.xml"),
             qPrintable(dialog->Source->text()));
    // The file's own date, and a warning, as it is years old.
    QCOMPARE(dialog->RatesDate->text(), QStringLiteral("Rates of 2021-03-30"));
    QVERIFY(dialog->Stale->isVisible());
    QCOMPARE(dialog->Stale->text(),
             QStringLiteral("These rates are %1 days old: newer ones are likely to exist.")
                 .arg(QDate(2021, 3, 30).daysTo(QDate::currentDate())));
    // Each box with its text now and the one it would get, in the user's separator.
    QTableWidget* preview = dialog->Preview;
    // Three columns of five boxes, listed column by column: preview row = column * 5 + row. Row 7
    // is column 1, row 2, and row 10 is column 2, row 0. Preview column 0 names the box, 1 holds
    // its present text and 2 the proposed one.
    QCOMPARE(preview->rowCount(), 15);
    QCOMPARE(preview->item(0, 0)->text(), QStringLiteral("US Dollars €"));
    QCOMPARE(preview->item(0, 1)->text(), QStringLiteral("1,1"));
    // The US dollar box holds euros per dollar, while the pound below it holds pounds per euro, so
    // only the dollar is inverted from the euro-based rate.
    QCOMPARE(preview->item(0, 2)->text(), QStringLiteral("0,8517162082"));
    QCOMPARE(preview->item(1, 2)->text(), QStringLiteral("0,85378"));
    QCOMPARE(preview->item(7, 0)->text(), QStringLiteral("Japanese Yen $"));
    // Derived across two rates: 129.48 yen per euro * 0.8517162082 euros per dollar = 110.2802146
    // yen per dollar. Row 10 below is its inverse, 1 / 110.2802146 = 0.0090678097.
    QCOMPARE(preview->item(7, 2)->text(), QStringLiteral("110,2802146"));
    QCOMPARE(preview->item(10, 2)->text(), QStringLiteral("0,0090678097"));
    // Nothing has reached the page yet.
    QCOMPARE(boxText(*panel, 0, 0), QStringLiteral("1,1"));

    QVERIFY(dialog->PutIntoGrid->isEnabled());
    QTest::mouseClick(dialog->PutIntoGrid, Qt::LeftButton);
    QTRY_VERIFY(dialog.isNull()); // closed and gone
    QCOMPARE(boxText(*panel, 0, 0), QStringLiteral("0,8517162082"));
    QCOMPARE(boxText(*panel, 0, 1), QStringLiteral("0,85378"));
    QCOMPARE(boxText(*panel, 0, 2), QStringLiteral("129,48"));
    QCOMPARE(boxText(*panel, 0, 3), QStringLiteral("1,4814"));
    QCOMPARE(boxText(*panel, 1, 2), QStringLiteral("110,2802146"));
    // The euro in the yen column: 1 / 129.48 = 0.007723200494. Small values keep their significant
    // digits instead of being cut to a fixed number of decimals.
    QCOMPARE(boxText(*panel, 2, 4), QStringLiteral("0,007723200494"));
    // The grid is the editor: only OK writes.
    QCOMPARE(PlumoTest::contentOf(path(QStringLiteral("Money.ini"))), storedRates);

    // "Command1(0)" is the panel's OK button, the step that writes the boxes to Money.ini.
    QTest::mouseClick(panel->findChild<QPushButton*>(QStringLiteral("Command1(0)")),
                      Qt::LeftButton);
    const QByteArray saved = PlumoTest::contentOf(path(QStringLiteral("Money.ini")));
    // LivreEn in [DMoney] is 0.85378 * 0.8517162082 = 0.7271782642. The text is compared from the
    // first byte, so the order of sections and keys must also stay as it was.
    QVERIFY2(saved.startsWith("[Money]\r\nDollarsUS=0,8517162082\r\nLivreEn=0,85378\r\n"
                              "Yen=129,48\r\nDollarsCa=1,4814\r\nEuro=1\r\n[DMoney]\r\n"
                              "DollarsUS=1\r\nLivreEn=0,7271782642\r\nYen=110,2802146\r\n"),
             saved.constData());
    QVERIFY2(saved.contains("[YenMoney]\r\nDollarsUS=0,0090678097\r\n"), saved.constData());
}

void TestReferenceRatesDialog::cancelChangesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "Cancel";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("the window's close") << "close";
}

void TestReferenceRatesDialog::cancelChangesNothing()
{
    QFETCH(QString, how);
    auto panel = makePanel();
    // "Text2(1)" gets a text that is neither stored nor a number. It must survive the dialog, and
    // it shows that the preview reads the boxes as they are now, not Money.ini.
    auto* typed = panel->findChild<QLineEdit*>(QStringLiteral("Text2(1)"));
    typed->setText(QStringLiteral("typed"));
    QPointer<ReferenceRatesDialog> dialog = openDialog(*panel);
    QVERIFY(dialog);
    m_dialogs.setNextOpenFileName(ecbDaily());
    QTest::mouseClick(dialog->OpenFile, Qt::LeftButton);
    QVERIFY(dialog->PutIntoGrid->isEnabled());
    // Column 1, row 1 of the grid is preview row 1 * 5 + 1 = 6.
    QCOMPARE(dialog->Preview->item(6, 1)->text(), QStringLiteral("typed"));

    // Each way out is taken after a good file was read, when there is something that could be put
    // into the grid. Escape is sent to the table, not to the dialog, so it must also work while
    // the preview has the focus.
    if (how == u"Cancel")
        QTest::mouseClick(dialog->Cancel, Qt::LeftButton);
    else if (how == u"Escape")
        QTest::keyClick(dialog->Preview, Qt::Key_Escape);
    else
        dialog->close();
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(boxText(*panel, 0, 0), QStringLiteral("1,1"));
    QCOMPARE(typed->text(), QStringLiteral("typed"));
    QCOMPARE(PlumoTest::contentOf(path(QStringLiteral("Money.ini"))), storedRates);
}

void TestReferenceRatesDialog::badFileChangesNothing_data()
{
    QByteArray daily = PlumoTest::contentOf(ecbDaily());
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<bool>("goodFirst");
    QTest::newRow("an error page") << QByteArray("<!DOCTYPE html>\n<html><head><title>404 Not "
                                                 "Found</title></head><body></body></html>\n")
                                   << false;
    QTest::newRow("cut in the middle") << daily.left(daily.size() / 2) << false;
    // Holds one newline, since content with no bytes at all stands for "no file" in the next row.
    QTest::newRow("empty") << QByteArray("\n") << false;
    QTest::newRow("no file") << QByteArray() << false;
    // Here a good file fills the preview first, so the failure must take back the proposed values
    // and disable the button again.
    QTest::newRow("cut, after a good file") << daily.left(daily.size() / 2) << true;
}

// The reader's message is shown in the dialog, in the shown language, and nothing can be
// put into the grid: not even what an earlier file gave.
void TestReferenceRatesDialog::badFileChangesNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, goodFirst);
    const QString bad = path(QStringLiteral("rates.xml"));
    if (!content.isEmpty())
        QVERIFY(PlumoTest::store(bad, content));
    auto panel = makePanel();
    QPointer<ReferenceRatesDialog> dialog = openDialog(*panel);
    QVERIFY(dialog);
    if (goodFirst) {
        m_dialogs.setNextOpenFileName(ecbDaily());
        QTest::mouseClick(dialog->OpenFile, Qt::LeftButton);
        QVERIFY(dialog->PutIntoGrid->isEnabled());
    }

    m_dialogs.setNextOpenFileName(bad);
    QTest::mouseClick(dialog->OpenFile, Qt::LeftButton);
    // The expected message comes from the reader itself, run on the same file with the same
    // separator. The test thus holds whatever the wording is, and checks only that the dialog
    // passes it on in the language of letter B.
    const Trelk::Result<Trelk::ReferenceRates> read = Trelk::ReadReferenceRatesFile(bad, u',');
    QVERIFY(!read.ok());
    QVERIFY(dialog->Status->isVisible());
    QCOMPARE(dialog->Status->text(), read.error.text('B'));
    QVERIFY(!dialog->PutIntoGrid->isEnabled());
    QVERIFY(!dialog->Source->isVisible());
    // The proposed column is emptied, while the row itself remains.
    QCOMPARE(dialog->Preview->item(0, 2)->text(), QString());
    QTest::mouseClick(dialog->PutIntoGrid, Qt::LeftButton); // disabled: nothing happens
    QVERIFY(!dialog.isNull());

    QTest::mouseClick(dialog->Cancel, Qt::LeftButton);
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(boxText(*panel, 0, 0), QStringLiteral("1,1"));
    QCOMPARE(PlumoTest::contentOf(path(QStringLiteral("Money.ini"))), storedRates);
}

void TestReferenceRatesDialog::recentRatesGiveNoWarning()
{
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    QByteArray recent = PlumoTest::contentOf(ecbDaily());
    // Only the date is changed, so the rates stay valid. If the attribute were not found in the
    // file, the date check below would fail.
    recent.replace("time='2021-03-30'", "time='" + today.toLatin1() + "'");
    QVERIFY(PlumoTest::store(path(QStringLiteral("today.xml")), recent));
    auto panel = makePanel();
    ReferenceRatesDialog* dialog = openDialog(*panel);
    QVERIFY(dialog);
    m_dialogs.setNextOpenFileName(path(QStringLiteral("today.xml")));
    QTest::mouseClick(dialog->OpenFile, Qt::LeftButton);
    QCOMPARE(dialog->RatesDate->text(), QStringLiteral("Rates of ") + today);
    QVERIFY(!dialog->Stale->isVisible());
    QVERIFY(dialog->PutIntoGrid->isEnabled());
}

// A file in the Money.ini form that lacks some keys: the preview says which, and those
// boxes keep their text.
void TestReferenceRatesDialog::keyMissingKeepsItsBox()
{
    // Written with decimal points, while the boxes use the comma: 157.35 must arrive as "157,35".
    // [DMoney] lacks LivreEn, DollarsCa and Euro, and [YenMoney] is absent altogether.
    QVERIFY(PlumoTest::store(path(QStringLiteral("published.ini")),
                             "[Money]\r\nDollarsUS=0.92\r\nLivreEn=0.85\r\nYen=157.35\r\n"
                             "DollarsCa=1.47\r\nEuro=1\r\n[DMoney]\r\nDollarsUS=1\r\n"
                             "Yen=151.2\r\n"));
    auto panel = makePanel();
    QPointer<ReferenceRatesDialog> dialog = openDialog(*panel);
    QVERIFY(dialog);
    m_dialogs.setNextOpenFileName(path(QStringLiteral("published.ini")));
    QTest::mouseClick(dialog->OpenFile, Qt::LeftButton);
    QVERIFY2(dialog->PutIntoGrid->isEnabled(), qPrintable(dialog->Status->text()));
    QCOMPARE(dialog->Preview->item(2, 2)->text(), QStringLiteral("157,35"));
    // Row 6 is LivreEn in [DMoney]; row 14, checked next, is the last box, Euro in [YenMoney]. One
    // stands for a missing key, the other for a missing section.
    QCOMPARE(dialog->Preview->item(6, 2)->text(),
             QStringLiteral("not in the file: stays as it is"));
    QCOMPARE(dialog->Preview->item(14, 2)->text(),
             QStringLiteral("not in the file: stays as it is"));

    QTest::mouseClick(dialog->PutIntoGrid, Qt::LeftButton);
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(boxText(*panel, 0, 2), QStringLiteral("157,35"));
    QCOMPARE(boxText(*panel, 1, 2), QStringLiteral("151,2"));
    // The stored values of the two missing keys, neither emptied nor worked out from the other
    // rates.
    QCOMPARE(boxText(*panel, 1, 1), QStringLiteral("0,78"));
    QCOMPARE(boxText(*panel, 2, 4), QStringLiteral("0,0062"));
}

void TestReferenceRatesDialog::textsInTheShownLanguage_data()
{
    QTest::addColumn<QByteArray>("letter");
    QTest::addColumn<QStringList>("texts"); // title, open, download, put, cancel, box column
    QTest::newRow("German") << QByteArray("C")
                            << QStringList{"Referenzkurse", "Datei öffnen...",
                                           "Herunterladen", "In das Raster übernehmen",
                                           "Abbrechen",     "Feld"};
    QTest::newRow("Japanese") << QByteArray("G")
                              << QStringList{"参照レート", "ファイルを開く...", "ダウンロード",
                                             "表に入れる", "キャンセル",        "ボックス"};
}

void TestReferenceRatesDialog::textsInTheShownLanguage()
{
    QFETCH(QByteArray, letter);
    QFETCH(QStringList, texts);
    // Replaces the letter B from init(). It has to come before makePanel(), so that the panel and
    // the dialog are built in this language.
    QVERIFY(PlumoTest::WriteTesselIni(m_dir->path(), letter));
    auto panel = makePanel();
    ReferenceRatesDialog* dialog = openDialog(*panel);
    QVERIFY(dialog);
    // The extra parentheses keep the commas inside the braces from being read as further macro
    // arguments. The order must match the texts column.
    QCOMPARE((QStringList{dialog->windowTitle(), dialog->OpenFile->text(), dialog->Download->text(),
                          dialog->PutIntoGrid->text(), dialog->Cancel->text(),
                          dialog->Preview->horizontalHeaderItem(0)->text()}),
             texts);
    // A failure in the same language.
    m_dialogs.setNextOpenFileName(path(QStringLiteral("missing.xml")));
    QTest::mouseClick(dialog->OpenFile, Qt::LeftButton);
    QCOMPARE(dialog->Status->text(),
             Trelk::ReadReferenceRatesFile(path(QStringLiteral("missing.xml")), u',')
                 .error.text(letter.at(0)));
}

// Tab reaches every control that can be used, in reading order, and comes round again.
void TestReferenceRatesDialog::everyControlByTab()
{
    auto panel = makePanel();
    ReferenceRatesDialog* dialog = openDialog(*panel);
    QVERIFY(dialog);
    // A file is read first because "Put into the grid" is disabled until then, and Tab passes over
    // disabled controls. StopDownload is missing from the expected list for the same reason: no
    // download is running.
    m_dialogs.setNextOpenFileName(ecbDaily());
    QTest::mouseClick(dialog->OpenFile, Qt::LeftButton);
    dialog->activateWindow();
    // Without an active window focusWidget() may be null, and the key would have no target.
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    dialog->OpenFile->setFocus();
    // Starts with the control after OpenFile and ends with OpenFile itself, which proves the
    // round. A single Tab must leave the preview, so the table may not use the key to move between
    // its cells.
    const QList<QWidget*> expected{dialog->Download, dialog->Preview, dialog->PutIntoGrid,
                                   dialog->Cancel, dialog->OpenFile};
    for (QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    QVERIFY(!dialog->Preview->accessibleName().isEmpty());
}

void TestReferenceRatesDialog::downloadIntoGrid()
{
    LoopbackServer server("200 OK", PlumoTest::contentOf(ecbDaily()));
    auto panel = makePanel();
    QPointer<ReferenceRatesDialog> dialog = openDialog(*panel);
    QVERIFY(dialog);
    // The address must be replaced before the click, so that the request goes to the local server.
    dialog->setAddressForTesting(server.url());
    QVERIFY(!dialog->StopDownload->isEnabled());

    QTest::mouseClick(dialog->Download, Qt::LeftButton);
    // These checks come before the event loop runs again, so the server cannot have answered yet
    // and the state during a download is seen reliably.
    QCOMPARE(dialog->Status->text(),
             QStringLiteral("Downloading %1…").arg(server.url().toString()));
    QVERIFY(dialog->StopDownload->isEnabled());
    QVERIFY(!dialog->Download->isEnabled());
    QVERIFY(!dialog->OpenFile->isEnabled());
    QTRY_VERIFY2(dialog->PutIntoGrid->isEnabled(), qPrintable(dialog->Status->text()));
    QVERIFY(server.requested());
    QVERIFY(!dialog->StopDownload->isEnabled());
    QCOMPARE(dialog->Source->text(), QStringLiteral("Source: ") + server.url().toString());
    QCOMPARE(dialog->RatesDate->text(), QStringLiteral("Rates of 2021-03-30"));
    QCOMPARE(dialog->Preview->item(0, 2)->text(), QStringLiteral("0,8517162082"));

    QTest::mouseClick(dialog->PutIntoGrid, Qt::LeftButton);
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(boxText(*panel, 0, 0), QStringLiteral("0,8517162082"));
    // A download too ends in the boxes only; OK was not clicked, so the file is as before.
    QCOMPARE(PlumoTest::contentOf(path(QStringLiteral("Money.ini"))), storedRates);
}

void TestReferenceRatesDialog::downloadFailureChangesNothing()
{
    LoopbackServer server("404 Not Found", "<html><body>Not Found</body></html>");
    auto panel = makePanel();
    QPointer<ReferenceRatesDialog> dialog = openDialog(*panel);
    QVERIFY(dialog);
    dialog->setAddressForTesting(server.url());
    const QString downloading = QStringLiteral("Downloading %1…").arg(server.url().toString());

    QTest::mouseClick(dialog->Download, Qt::LeftButton);
    // Download is disabled while a transfer runs, so its return marks the end of the failed one.
    QTRY_VERIFY(dialog->Download->isEnabled());
    QVERIFY(server.requested());
    QVERIFY(dialog->Status->isVisible());
    // The wording of the error is left open; it must only be there and no longer be the progress
    // text.
    QVERIFY2(!dialog->Status->text().isEmpty() && dialog->Status->text() != downloading,
             qPrintable(dialog->Status->text()));
    QVERIFY(!dialog->PutIntoGrid->isEnabled());
    QCOMPARE(dialog->Preview->item(0, 2)->text(), QString());

    QTest::mouseClick(dialog->Cancel, Qt::LeftButton);
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(boxText(*panel, 0, 0), QStringLiteral("1,1"));
    QCOMPARE(PlumoTest::contentOf(path(QStringLiteral("Money.ini"))), storedRates);
}

void TestReferenceRatesDialog::stoppedDownloadChangesNothing_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Stop the download") << false;
    QTest::newRow("Escape closes the dialog") << true;
}

// A download that hangs can be stopped while it runs: the window keeps answering.
void TestReferenceRatesDialog::stoppedDownloadChangesNothing()
{
    QFETCH(bool, escape);
    // The empty status makes the server take the request and never answer, so the download cannot
    // end by itself.
    LoopbackServer server{QByteArray(), QByteArray()};
    auto panel = makePanel();
    QPointer<ReferenceRatesDialog> dialog = openDialog(*panel);
    QVERIFY(dialog);
    dialog->setAddressForTesting(server.url());
    QTest::mouseClick(dialog->Download, Qt::LeftButton);
    // Waits until the request has arrived, so that the stop hits a transfer that is really under
    // way.
    QTRY_VERIFY(server.requested());
    QVERIFY(dialog->StopDownload->isEnabled());

    if (escape) {
        // Escape here closes the whole dialog in the middle of the transfer, while the button in
        // the other branch ends only the download and leaves the dialog open.
        QTest::keyClick(dialog->StopDownload, Qt::Key_Escape);
        QTRY_VERIFY(dialog.isNull());
    } else {
        QTest::mouseClick(dialog->StopDownload, Qt::LeftButton);
        // Checked right after the click, without waiting: stopping takes effect at once.
        QCOMPARE(dialog->Status->text(),
                 QStringLiteral("The download was stopped; nothing has changed."));
        QVERIFY(dialog->Download->isEnabled());
        QVERIFY(!dialog->StopDownload->isEnabled());
        QVERIFY(!dialog->PutIntoGrid->isEnabled());
        // A second download may follow.
        QTest::mouseClick(dialog->Download, Qt::LeftButton);
        // The second round is stopped before the event loop has turned, so stopping must also work
        // when the request has barely begun.
        QVERIFY(dialog->StopDownload->isEnabled());
        QTest::mouseClick(dialog->StopDownload, Qt::LeftButton);
        QTest::mouseClick(dialog->Cancel, Qt::LeftButton);
        QTRY_VERIFY(dialog.isNull());
    }
    QCOMPARE(boxText(*panel, 0, 0), QStringLiteral("1,1"));
    QCOMPARE(PlumoTest::contentOf(path(QStringLiteral("Money.ini"))), storedRates);
}

// Creates the QApplication that the widgets need and runs the slots. The moc output is included
// below because the class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TestReferenceRatesDialog)
#include "TestReferenceRatesDialog.moc"
