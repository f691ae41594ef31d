/*
 * Fetches from small servers on the loopback address and checks how a RateDownload ends: with the
 * content, with one particular message, or silently after a cancel. A typical test gives a
 * LoopbackServer its canned answer, puts spies on finished and failed, calls start() and lets
 * waitForEnd() turn the two spies into an Outcome. The spies have to be in place before start(),
 * and the event loop has to run, because client and server share one thread. One further test
 * reads the linked libraries of the built binaries.
 */
#include "rates/RateDownload.h"
#include "rates/ReferenceRates.h"
#include "tests/support/Files.h"

#include <QProcess>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

using namespace Trelk;

namespace {

// RATES_DATA has to be a string literal supplied by the build, because it is joined to the slash
// by literal concatenation.
QByteArray dataFile(const char* name)
{
    return PlumoTest::contentOf(QStringLiteral(RATES_DATA "/") + QLatin1String(name));
}

// An HTTP server on 127.0.0.1 that answers every request with the same bytes, or not at
// all when they are empty.
class LoopbackServer : public QObject
{
public:
    // Takes ownership of a server passed in, which therefore has to be on the heap and not yet
    // listening. Without one it makes a plain TCP server.
    explicit LoopbackServer(QTcpServer* server = nullptr)
        : m_server(server ? server : new QTcpServer(this))
    {
        m_server->setParent(this);
        // With a QSslServer a connection gets into this queue after its TLS handshake, so the same
        // code serves http and https.
        connect(m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket* socket = m_server->nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // A request can arrive in several pieces, so the bytes are gathered until the
                    // blank line that ends the headers. The buffer belongs to the server and not
                    // to the socket, so requests have to come one after another.
                    m_request += socket->readAll();
                    if (!m_request.contains("\r\n\r\n"))
                        return;
                    ++requests;
                    // The second word of the request line is the path: "GET /moved.xml HTTP/1.1"
                    // looks up "/moved.xml" and falls back to the general answer when that path
                    // has none of its own.
                    const QByteArray answer =
                        m_answers.value(m_request.split(' ').value(1), m_answer);
                    m_request.clear();
                    // With an empty answer the socket stays open, which leaves the client waiting
                    // until its time limit or a cancel.
                    if (!answer.isEmpty()) {
                        socket->write(answer);
                        // Closes after the pending bytes are written. For an answer without a
                        // Content-Length this close is what marks the end of the body.
                        socket->disconnectFromHost();
                    }
                });
                connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                    ++disconnects;
                    // Deleted later because the socket is still emitting this signal.
                    socket->deleteLater();
                });
            }
        });
        // The system picks a free port, which port() then reports. A failed QVERIFY here marks the
        // test as failed but leaves just the constructor, not the test function that called it.
        QVERIFY(m_server->listen(QHostAddress::LocalHost));
    }

    // Has to be set before the request arrives; without it the server stays silent.
    void answer(const QByteArray& bytes) { m_answer = bytes; }
    void answerPath(const QByteArray& path, const QByteArray& bytes) { m_answers[path] = bytes; }
    quint16 port() const { return m_server->serverPort(); }
    QUrl url(const QString& scheme = QStringLiteral("http")) const
    {
        return QUrl(
            QStringLiteral("%1://127.0.0.1:%2/eurofxref-daily.xml").arg(scheme).arg(port()));
    }

    int requests = 0;
    int disconnects = 0;

private:
    QTcpServer* m_server;
    QByteArray m_answer;
    QMap<QByteArray, QByteArray> m_answers;
    // The part of a request received so far, emptied once its headers are complete.
    QByteArray m_request;
};

// Adds the true Content-Length unless the given headers carry one, so that a row can announce a
// length that its body does not have.
QByteArray response(const QByteArray& status, const QByteArray& body,
                    const QByteArray& headers = {})
{
    return "HTTP/1.1 " + status + "\r\nContent-Type: text/xml\r\nConnection: close\r\n" + headers +
           (headers.contains("Content-Length")
                ? QByteArray()
                : "Content-Length: " + QByteArray::number(body.size()) + "\r\n") +
           "\r\n" + body;
}

struct Outcome
{
    // Stays false when the download did not end in time, reported more than once or still claims
    // to be running. Callers check it before they look at the other two members.
    bool done = false;
    QByteArray content;
    UserMessage error;
};

// Runs the download until it says how it ended, and checks that it says so once.
Outcome waitForEnd(RateDownload& download, QSignalSpy& finished, QSignalSpy& failed)
{
    Outcome outcome;
    if (!QTest::qWaitFor([&] { return finished.count() + failed.count() > 0; }, 60000))
        return outcome;
    // One more round of events gives a second, unwanted signal the chance to arrive before the
    // signals are counted.
    QCoreApplication::processEvents();
    if (finished.count() + failed.count() != 1 || download.running())
        return outcome;
    outcome.done = true;
    if (finished.count())
        outcome.content = finished.at(0).at(0).toByteArray();
    else
        outcome.error = failed.at(0).at(0).value<UserMessage>();
    return outcome;
}

} // namespace

// Lets a UserMessage travel in a QVariant, which value<UserMessage>() in waitForEnd() relies on.
// The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Trelk::UserMessage)

class TestRateDownload : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<UserMessage>(); }

    // Plumo and libTrelk.so start without QtNetwork: only the module links it.
    void networkOnlyInTheModule_data()
    {
        QTest::addColumn<QString>("binary");
        QTest::addColumn<bool>("network");
        QTest::newRow("Plumo") << QStringLiteral(PLUMO_BINARY) << false;
        QTest::newRow("libTrelk.so") << QStringLiteral(TRELK_LIBRARY) << false;
        QTest::newRow("libTrelkRatesNet.so") << QStringLiteral(RATES_NET_MODULE) << true;
    }

    void networkOnlyInTheModule()
    {
        QFETCH(QString, binary);
        QFETCH(bool, network);
        QProcess readelf;
        // The dynamic section names the libraries a binary links directly, so a library pulled in
        // through another one does not show here.
        readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), binary});
        QVERIFY(readelf.waitForFinished(60000));
        QCOMPARE(readelf.exitCode(), 0);
        const QByteArray dynamic = readelf.readAllStandardOutput();
        // Without this check, output that lists no libraries at all would pass as a binary without
        // the network.
        QVERIFY(dynamic.contains("NEEDED"));
        QCOMPARE(dynamic.contains("libQt6Network"), network);
    }

    void download_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("timeLimitMs");
        QTest::addColumn<QByteArray>("content"); // null: a failure
        QTest::addColumn<int>("message");
        QTest::addColumn<QString>("mentions");
        const QByteArray daily = dataFile("eurofxref-daily-2021-03-30.xml");
        // Fills the message column of the rows that succeed; download() returns before it would
        // compare it.
        const int none = int(Message::Count);
        QTest::newRow("success") << response("200 OK", daily) << 20000 << daily << none << "";
        // The limit itself is still accepted. A row further down sends one byte more and expects a
        // refusal.
        const QByteArray limit(ReferenceRatesDownloadMaxSize, 'x');
        QTest::newRow("exactly the size limit")
            << response("200 OK", limit) << 20000 << limit << none << "";
        QTest::newRow("404") << response("404 Not Found", "<html><body>Not Found</body></html>")
                             << 20000 << QByteArray() << int(Message::DownloadHttpStatus)
                             << "HTTP status 404";
        QTest::newRow("503") << response("503 Service Unavailable", "") << 20000 << QByteArray()
                             << int(Message::DownloadHttpStatus) << "HTTP status 503";
        // The empty answer keeps the server silent, so the 300 ms limit ends the fetch, and the
        // text has to give it as 0.3 seconds.
        QTest::newRow("slow past the limit")
            << QByteArray() << 300 << QByteArray() << int(Message::DownloadTimedOut)
            << "within 0.3 seconds";
        // Announces 2 MiB but sends a single byte, so the size message can come only from the
        // header.
        QTest::newRow("too large by its length")
            << response("200 OK", "<", "Content-Length: 2097152\r\n") << 20000 << QByteArray()
            << int(Message::DownloadTooLarge) << "larger than 1 MiB";
        // No length is announced, so the excess shows only when the received bytes are counted.
        QTest::newRow("too large as it comes, without a length")
            << QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" +
                          QByteArray(ReferenceRatesDownloadMaxSize + 1, 'x'))
            << 20000 << QByteArray() << int(Message::DownloadTooLarge) << "1 MiB";
        // The target lies in an address block reserved for documentation, so no real computer is
        // meant by it.
        QTest::newRow("redirect to plain http elsewhere")
            << response("302 Found", "", "Location: http://192.0.2.1/eurofxref-daily.xml\r\n")
            << 20000 << QByteArray() << int(Message::DownloadRedirectRefused) << "less safe";
    }

    void download()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, timeLimitMs);
        QFETCH(QByteArray, content);
        QFETCH(int, message);
        QFETCH(QString, mentions);
        LoopbackServer server;
        server.answer(answer);
        RateDownload download;
        download.setTimeLimit(timeLimitMs);
        QSignalSpy finished(&download, &RateDownload::finished);
        QSignalSpy failed(&download, &RateDownload::failed);
        download.start(server.url());
        QVERIFY(download.running());
        const Outcome outcome = waitForEnd(download, finished, failed);
        QVERIFY(outcome.done);
        // Tests for null and not for empty, because a null array is what marks a row that has to
        // fail.
        if (!content.isNull()) {
            QVERIFY2(outcome.error.isNull(), qPrintable(outcome.error.text('B')));
            QCOMPARE(outcome.content, content);
            return;
        }
        QCOMPARE(int(outcome.error.id), message);
        const QString english = outcome.error.text('B');
        // A failure text has to name the address that was asked for, whatever the reason.
        QVERIFY2(english.contains(server.url().toDisplayString()), qPrintable(english));
        QVERIFY2(english.contains(mentions), qPrintable(english));
    }

    // A redirect to another address of this computer is followed.
    void redirectOnThisComputer()
    {
        LoopbackServer server;
        const QByteArray daily = dataFile("eurofxref-daily-2021-03-30.xml");
        server.answer(response("301 Moved Permanently", "",
                               "Location: http://localhost:" + QByteArray::number(server.port()) +
                                   "/moved.xml\r\n"));
        // The path needs its own answer; with the general one the second request would be
        // redirected to the same place again.
        server.answerPath("/moved.xml", response("200 OK", daily));
        RateDownload download;
        QSignalSpy finished(&download, &RateDownload::finished);
        QSignalSpy failed(&download, &RateDownload::failed);
        download.start(server.url());
        const Outcome outcome = waitForEnd(download, finished, failed);
        QVERIFY(outcome.done);
        QVERIFY2(outcome.error.isNull(), qPrintable(outcome.error.text('B')));
        QCOMPARE(outcome.content, daily);
        // One request for the redirect and one for its target.
        QCOMPARE(server.requests, 2);
    }

    // A server whose certificate the system does not trust.
    void untrustedCertificate()
    {
        // On the heap because LoopbackServer becomes its owner. The certificate and key are set
        // first, since the LoopbackServer constructor already starts listening.
        auto* tls = new QSslServer;
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(QSslCertificate(dataFile("loopback-cert.pem")));
        configuration.setPrivateKey(QSslKey(dataFile("loopback-key.pem"), QSsl::Rsa));
        tls->setSslConfiguration(configuration);
        LoopbackServer server(tls);
        server.answer(response("200 OK", dataFile("eurofxref-daily-2021-03-30.xml")));
        RateDownload download;
        QSignalSpy finished(&download, &RateDownload::finished);
        QSignalSpy failed(&download, &RateDownload::failed);
        download.start(server.url(QStringLiteral("https")));
        const Outcome outcome = waitForEnd(download, finished, failed);
        QVERIFY(outcome.done);
        QCOMPARE(outcome.error.id, Message::DownloadCertificate);
        // The handshake fails first, so no request may have reached the server.
        QCOMPARE(server.requests, 0);
    }

    void nothingListening()
    {
        quint16 port = 0;
        {
            // Listens just long enough to learn a port number. The end of the block closes the
            // server, so the connection is then turned away.
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            port = closed.serverPort();
        }
        RateDownload download;
        QSignalSpy finished(&download, &RateDownload::finished);
        QSignalSpy failed(&download, &RateDownload::failed);
        download.start(QUrl(QStringLiteral("http://127.0.0.1:%1/x.xml").arg(port)));
        const Outcome outcome = waitForEnd(download, finished, failed);
        QVERIFY(outcome.done);
        QCOMPARE(outcome.error.id, Message::DownloadFailed);
    }

    // Addresses refused before anything is sent; the refusal still comes from the event loop.
    void refusedAddress_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("plain http to another computer") << "http://192.0.2.1/eurofxref-daily.xml";
        QTest::newRow("plain http to a name") << "http://www.ecb.europa.eu/eurofxref-daily.xml";
        // Begins like the loopback address but is a domain name, so comparing the start of the
        // host would not be enough.
        QTest::newRow("loopback-looking name") << "http://127.0.0.1.example.org/rates.xml";
        // The host is this computer, so here it is the scheme that has to be refused.
        QTest::newRow("ftp") << "ftp://127.0.0.1/rates.xml";
        QTest::newRow("file") << "file:///etc/passwd";
        QTest::newRow("no address") << "";
    }

    void refusedAddress()
    {
        QFETCH(QString, url);
        RateDownload download;
        QSignalSpy finished(&download, &RateDownload::finished);
        QSignalSpy failed(&download, &RateDownload::failed);
        download.start(QUrl(url));
        // The refusal is already certain, yet the download counts as running and has reported
        // nothing until events are processed. A caller thus sees the same order of calls as for a
        // real fetch.
        QVERIFY(download.running());
        QCOMPARE(failed.count(), 0);
        const Outcome outcome = waitForEnd(download, finished, failed);
        QVERIFY(outcome.done);
        QCOMPARE(outcome.error.id, Message::DownloadAddressRefused);
    }

    void cancelled_data()
    {
        QTest::addColumn<bool>("connected"); // cancelled once the request is on the server
        QTest::newRow("while the server is silent") << true;
        QTest::newRow("at once") << false;
    }

    void cancelled()
    {
        QFETCH(bool, connected);
        LoopbackServer server;
        RateDownload download;
        QSignalSpy finished(&download, &RateDownload::finished);
        QSignalSpy failed(&download, &RateDownload::failed);
        download.setTimeLimit(300);
        download.start(server.url());
        if (connected)
            QTRY_COMPARE_WITH_TIMEOUT(server.requests, 1, 60000);
        download.cancel();
        // The state changes within cancel() itself, before any event is processed.
        QVERIFY(!download.running());
        // The server has to see the connection drop, which shows that the fetch was ended and not
        // merely silenced.
        if (connected)
            QTRY_COMPARE_WITH_TIMEOUT(server.disconnects, 1, 60000);
        // Past the time limit, which a fetch still running would report.
        QTest::qWait(600);
        QCOMPARE(finished.count(), 0);
        QCOMPARE(failed.count(), 0);
    }

    void cancelledRefusal()
    {
        RateDownload download;
        QSignalSpy failed(&download, &RateDownload::failed);
        download.start(QUrl(QStringLiteral("http://192.0.2.1/")));
        // The refusal is still waiting for the event loop here, and cancel() has to withdraw it.
        // The 50 ms below would let it through otherwise.
        download.cancel();
        QVERIFY(!download.running());
        QTest::qWait(50);
        QCOMPARE(failed.count(), 0);
    }

    // A second start() replaces the first, which then reports nothing.
    void restart()
    {
        LoopbackServer silent;
        LoopbackServer serving;
        const QByteArray daily = dataFile("eurofxref-daily-2021-03-30.xml");
        serving.answer(response("200 OK", daily));
        RateDownload download;
        // Short for the first fetch, long for the second. If the first timer outlived the restart,
        // it would run out during the 600 ms wait at the end and add a failure.
        download.setTimeLimit(300);
        QSignalSpy finished(&download, &RateDownload::finished);
        QSignalSpy failed(&download, &RateDownload::failed);
        download.start(silent.url());
        // Makes sure that the first fetch has really reached its server before it is replaced.
        QTRY_COMPARE_WITH_TIMEOUT(silent.requests, 1, 60000);
        download.setTimeLimit(60000);
        download.start(serving.url());
        const Outcome outcome = waitForEnd(download, finished, failed);
        QVERIFY(outcome.done);
        QCOMPARE(outcome.content, daily);
        QTest::qWait(600);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(failed.count(), 0);
    }

    void defaultAddress()
    {
        QCOMPARE(ReferenceRatesUrl(), QUrl(QStringLiteral(PLUMO_RATES_URL)));
        // Plain http to another computer is refused, as refusedAddress() shows, so the default
        // address has to be https to work at all.
        QCOMPARE(ReferenceRatesUrl().scheme(), QStringLiteral("https"));
    }
};

// Supplies the application object and event loop that sockets, timers and waits need, without a
// display.
QTEST_GUILESS_MAIN(TestRateDownload)
#include "TestRateDownload.moc"
