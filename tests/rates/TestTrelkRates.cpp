/*
 * Runs the trelk-rates tool as a child process and checks its exit status, its two output streams
 * and the files it writes. Most cases are rows: a _data method fills a table, and the method it is
 * named after starts the tool once for each row. The cases share one temporary directory that
 * lives as long as the test object, so each keeps to file names of its own. Downloads are answered
 * by a small server inside the test process, which works only while the event loop turns during
 * the wait for the tool.
 */
#include "tests/support/Files.h"
#include "tests/support/LockHolder.h"

#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

class TestTrelkRates : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // exitCode stays -1, with both texts empty, when the tool crashed or was still running at the
    // end of the wait. No row expects -1, so such a run fails on the status.
    struct Run
    {
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
    };

    // Runs the tool with the event loop going, so that a server of this test can answer it.
    static Run run(const QStringList& arguments, const QString& locale = QStringLiteral("C"))
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // LC_ALL outranks LANG and the other LC_ variables, so the chosen locale counts whatever
        // the surrounding environment holds.
        environment.insert(QStringLiteral("LC_ALL"), locale);
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(TRELK_RATES), arguments);
        Run result;
        // A blocking waitForFinished() would stop the server in download() from accepting or
        // answering. The limit is 120000 ms, two minutes; past it the QProcess destructor kills
        // the tool on return.
        if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 120000) ||
            process.exitStatus() != QProcess::NormalExit)
            return result;
        result.exitCode = process.exitCode();
        result.out = process.readAllStandardOutput();
        result.err = process.readAllStandardError();
        return result;
    }

    static QString data(const char* name)
    {
        return QStringLiteral(RATES_DATA "/") + QLatin1String(name);
    }

    // Expected output for the 2021-03-30 file. [DMoney] is [Money] times its DollarsUS: Yen gives
    // 129.48 * 0.8517162082 = 110.2802146. [YenMoney] divides by Yen instead: LivreEn gives
    // 0.85378 / 129.48 = 0.006593914118.
    static QByteArray dailyText(const QByteArray& source, char separator)
    {
        QByteArray text = "; " + source +
                          ", 2021-03-30\n[Money]\nDollarsUS=0.8517162082\nLivreEn=0.85378\n"
                          "Yen=129.48\nDollarsCa=1.4814\nEuro=1\n[DMoney]\nDollarsUS=1\n"
                          "LivreEn=0.7271782642\nYen=110.2802146\nDollarsCa=1.261732391\n"
                          "Euro=0.8517162082\n[YenMoney]\nDollarsUS=0.0090678097\n"
                          "LivreEn=0.006593914118\nYen=1\nDollarsCa=0.01144114921\n"
                          "Euro=0.007723200494\n";
        // The separator is replaced only after the first line, because the path in that line has
        // points of its own: with a comma 0.85378 becomes 0,85378, but the name still ends in
        // .xml.
        const qsizetype body = text.indexOf('\n');
        return text.left(body) + text.mid(body).replace('.', separator);
    }

private slots:
    // When initTestCase() fails, Qt Test runs none of the test functions, so no case has to check
    // the directory again.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void printed_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QByteArray>("out");
        const QString daily = data("eurofxref-daily-2021-03-30.xml");
        QTest::newRow("daily file, locale with a point")
            << QStringList{daily} << "en_US.UTF-8" << dailyText(daily.toUtf8(), '.');
        QTest::newRow("daily file, locale with a comma")
            << QStringList{daily} << "fr_FR.UTF-8" << dailyText(daily.toUtf8(), ',');
        // This row and the next set the option against the locale: C writes a point and gets a
        // comma, de_DE writes a comma and gets a point. A result that followed the locale would
        // fail in both. In the next row "--" ends the options, so the path after it can only be a
        // file.
        QTest::newRow("--decimal over the locale")
            << QStringList{"--decimal", ",", daily} << "C" << dailyText(daily.toUtf8(), ',');
        QTest::newRow("--decimal=.") << QStringList{"--decimal=.", "--", daily} << "de_DE.UTF-8"
                                     << dailyText(daily.toUtf8(), '.');
        const QString ini = m_dir.filePath(QStringLiteral("published.ini"));
        // The input mixes a lower-case section, an upper-case key, both decimal separators and
        // CRLF. The output has the usual spelling, a point and LF, and [DMoney] is printed
        // although it has no keys.
        PlumoTest::store(ini, "[money]\r\nYEN=157,35\r\n[YenMoney]\r\nEuro=0.0064\r\n");
        QTest::newRow("Money.ini format, keys it lacks left out")
            << QStringList{ini} << "C"
            << QByteArray("; " + ini.toUtf8() +
                          ", no date\n[Money]\nYen=157.35\n[DMoney]\n[YenMoney]\nEuro=0.0064\n");
    }

    void printed()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, locale);
        QFETCH(QByteArray, out);
        const Run result = run(arguments, locale);
        // A failed QCOMPARE leaves the method, so the error text comes first: a failure then shows
        // what the tool complained about, not just a different status.
        QCOMPARE(result.err, QByteArray());
        QCOMPARE(result.out, out);
        QCOMPARE(result.exitCode, 0);
    }

    // What the tool prints reads back with its date.
    void printedTextReadsBack()
    {
        // The default C locale makes this output use points. The second run asks for commas, so
        // its numbers must have been read and formatted anew, and its date can only come from the
        // first line of the copy.
        const Run first = run({data("eurofxref-daily-2023-04-06.xml")});
        QCOMPARE(first.exitCode, 0);
        const QString copy = m_dir.filePath(QStringLiteral("copy.ini"));
        QVERIFY(PlumoTest::store(copy, first.out));
        const Run second = run({"--decimal", ",", copy});
        QCOMPARE(second.exitCode, 0);
        QVERIFY2(second.out.startsWith("; " + copy.toUtf8() +
                                       ", 2023-04-06\n[Money]\n"
                                       "DollarsUS=0,9161704077\n"),
                 second.out.constData());
    }

    void refused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        // A part of the message is enough here. Rows with status 1 have a valid command line but
        // an input that can't be used; rows with status 2 have a wrong command line.
        QTest::addColumn<QByteArray>("err");
        const QString cut = m_dir.filePath(QStringLiteral("cut.xml"));
        const QByteArray daily = PlumoTest::contentOf(data("eurofxref-daily-2021-03-30.xml"));
        // Without its last 30 bytes the document has no proper end, though its beginning is still
        // good XML.
        PlumoTest::store(cut, daily.left(daily.size() - 30));
        QTest::newRow("cut file") << QStringList{cut} << 1 << QByteArray("is not a whole XML file");
        QTest::newRow("missing file") << QStringList{m_dir.filePath(QStringLiteral("none.xml"))}
                                      << 1 << QByteArray("No such file or directory");
        QTest::newRow("no arguments") << QStringList{} << 2 << QByteArray("no FILE given");
        QTest::newRow("two files")
            << QStringList{cut, cut} << 2 << QByteArray("more than one FILE");
        QTest::newRow("file and download")
            << QStringList{cut, "--download"} << 2 << QByteArray("not both");
        QTest::newRow("unknown option")
            << QStringList{"--dowload"} << 2 << QByteArray("unknown option \"--dowload\"");
        QTest::newRow("bad separator")
            << QStringList{"--decimal", ";", cut} << 2 << QByteArray("not \";\"");
        QTest::newRow("separator missing")
            << QStringList{"--decimal"} << 2 << QByteArray("--decimal needs a value");
        QTest::newRow("write without a file")
            << QStringList{cut, "--write="} << 2 << QByteArray("--write needs");
        QTest::newRow("url without download")
            << QStringList{"--url", "http://127.0.0.1/"} << 2 << QByteArray("--url goes with");
        // The address is from a block reserved for documentation, so no real computer is contacted
        // even if the check fails. Plain http to the local computer is accepted, and download()
        // relies on that.
        QTest::newRow("plain http to another computer")
            << QStringList{"--download", "--url", "http://192.0.2.1/eurofxref-daily.xml"} << 1
            << QByteArray("only an https:// address is accepted");
    }

    void refused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, err);
        const QString money = m_dir.filePath(QStringLiteral("untouched.ini"));
        // Stored again for each row, so a change made in one row can't show up in the next.
        QVERIFY(PlumoTest::store(money, "[Money]\nYen=1\n"));
        // Every row also asks for a write, which proves that a refusal leaves the file alone. The
        // row's arguments come last so that a lone "--decimal" really has no value after it.
        const Run result = run(QStringList{"--write", money} + arguments);
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY2(result.err.startsWith("trelk-rates: "), result.err.constData());
        QVERIFY2(result.err.contains(err), result.err.constData());
        QCOMPARE(result.out, QByteArray());
        QCOMPARE(PlumoTest::contentOf(money), QByteArray("[Money]\nYen=1\n"));
    }

    void helpAndVersion()
    {
        const Run help = run({"--help"});
        QCOMPARE(help.exitCode, 0);
        QVERIFY(help.out.startsWith("usage: trelk-rates"));
        QVERIFY(help.out.contains("Exit status:"));
        const Run version = run({"--version"});
        QCOMPARE(version.exitCode, 0);
        QCOMPARE(version.out, QByteArray("trelk-rates " PLUMO_VERSION "\n"));
    }

    // --write keeps the other lines, and a file with two names stays one file.
    void written()
    {
        const QString money = m_dir.filePath(QStringLiteral("Money.ini"));
        const QString other = m_dir.filePath(QStringLiteral("other-name.ini"));
        // link() fails when the new name already exists, so both names must be free.
        QFile::remove(money);
        QFile::remove(other);
        QVERIFY(PlumoTest::store(money, "; mine\r\n[Money]\r\nYen=1\r\nNote=kept\r\n"));
        QVERIFY(::link(QFile::encodeName(money).constData(),
                       QFile::encodeName(other).constData()) == 0);
        // Both names lead to one inode. Saving through a new file renamed over Money.ini would
        // change this number and leave other-name.ini with the old text.
        const ino_t inode = PlumoTest::statOf(money).st_ino;
        const Run result =
            run({"--decimal", ",", "--write", money, data("eurofxref-daily-2023-04-06.xml")});
        QCOMPARE(result.err, QByteArray());
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, QByteArray());
        const QByteArray stored = PlumoTest::contentOf(money);
        // Yen is replaced where it stood, Note stays behind it, and the keys the section lacked
        // follow at its end. New lines take the CRLF of the file.
        QVERIFY2(stored.startsWith("; mine\r\n[Money]\r\nYen=143,70\r\nNote=kept\r\n"
                                   "DollarsUS=0,9161704077\r\n"),
                 stored.constData());
        QVERIFY(stored.contains("[YenMoney]\r\nDollarsUS=0,007595685456\r\n"));
        QCOMPARE(PlumoTest::statOf(money).st_ino, inode);
        QCOMPARE(PlumoTest::contentOf(other), stored);
    }

    // Another program writing the file: the tool waits, then gives up and changes nothing.
    void writeWhileLocked()
    {
        const QString money = m_dir.filePath(QStringLiteral("Locked.ini"));
        QVERIFY(PlumoTest::store(money, "[Money]\nYen=1\n"));
        // The lock file sits beside the target, named with a leading dot and ".lock". The holder
        // must outlive the run, and the tool must give up within the two minutes run() allows, or
        // the status would be -1.
        PlumoTest::LockHolder holder(m_dir.filePath(QStringLiteral(".Locked.ini.lock")));
        QVERIFY(holder.isHolding());
        const Run result = run({"--write", money, data("eurofxref-daily-2023-04-06.xml")});
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.contains("Locked.ini"), result.err.constData());
        QCOMPARE(PlumoTest::contentOf(money), QByteArray("[Money]\nYen=1\n"));
    }

    void download_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("exitCode");
        // It begins right after the URL, which holds a port known only once the server listens;
        // download() puts the two together.
        QTest::addColumn<QByteArray>("out"); // the start of it
        QTest::addColumn<QByteArray>("err");
        const QByteArray daily = PlumoTest::contentOf(data("eurofxref-daily-2021-03-30.xml"));
        QTest::newRow("success") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: " +
                                               QByteArray::number(daily.size()) +
                                               "\r\nConnection: close\r\n\r\n" + daily)
                                 << 0
                                 << QByteArray(", 2021-03-30\n[Money]\nDollarsUS=0.8517162082\n")
                                 << QByteArray();
        QTest::newRow("404") << QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n"
                                           "Connection: close\r\n\r\n")
                             << 1 << QByteArray() << QByteArray("HTTP status 404");
        QTest::newRow("an HTML page")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 27\r\nConnection: close\r\n\r\n"
                          "<html><body>hi</body></html>")
            << 1 << QByteArray() << QByteArray("is not a reference-rates file");
    }

    void download()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);
        QTcpServer server;
        // No port is given, so the system picks a free one and parallel test runs don't collide.
        QVERIFY(server.listen(QHostAddress::LocalHost));
        QByteArray request;
        connect(&server, &QTcpServer::pendingConnectionAvailable, this, [&] {
            QTcpSocket* socket = server.nextPendingConnection();
            // The socket pointer is captured by value because the outer lambda has returned by the
            // time data arrives. The request may come in pieces, so it is collected until the
            // blank line that ends the headers; a GET has no body to wait for.
            connect(socket, &QTcpSocket::readyRead, socket, [&, socket] {
                request += socket->readAll();
                if (request.contains("\r\n\r\n")) {
                    socket->write(answer);
                    // Closes only after the pending answer has been written.
                    socket->disconnectFromHost();
                }
            });
        });
        const QString url =
            QStringLiteral("http://127.0.0.1:%1/eurofxref-daily.xml").arg(server.serverPort());
        const Run result = run({"--download", "--url", url});
        QVERIFY2(result.err.contains(err), result.err.constData());
        QCOMPARE(result.exitCode, exitCode);
        // Checked for the failing rows too, so an error can't pass unless the tool really sent its
        // request.
        QVERIFY(request.startsWith("GET /eurofxref-daily.xml HTTP/1.1\r\n"));
        if (exitCode == 0)
            QVERIFY2(result.out.startsWith("; " + url.toUtf8() + out), result.out.constData());
        else
            QCOMPARE(result.out, QByteArray());
    }
};

// A QCoreApplication is enough for processes, sockets and timers, so the test needs no display.
QTEST_GUILESS_MAIN(TestTrelkRates)
#include "TestTrelkRates.moc"
