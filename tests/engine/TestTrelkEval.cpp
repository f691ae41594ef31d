#include <QProcess>
#include <QTest>

class TestTrelkEval : public QObject
{
    Q_OBJECT

private slots:
    void linesInLinesOut_data();
    void linesInLinesOut();
    void badSeparator();

private:
    static QByteArray run(const QStringList& arguments, const QByteArray& input, int* status)
    {
        QProcess process;
        process.start(QStringLiteral(TRELK_EVAL_PATH), arguments);
        if (!process.waitForStarted())
            return "not started";
        process.write(input);
        process.closeWriteChannel();
        if (!process.waitForFinished(30000))
            process.kill();
        *status = process.exitCode();
        return process.readAllStandardOutput();
    }
};

void TestTrelkEval::linesInLinesOut_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("comma") << QStringList{"--decimal", ","} << QByteArray("1,5*2\n1/4\n")
                           << QByteArray("3\n0,25\n");
    QTest::newRow("point") << QStringList{"--decimal=."} << QByteArray("1.5*2\n1/4")
                           << QByteArray("3\n0.25\n");
    QTest::newRow("empty line and CR LF")
        << QStringList{"--decimal", ","} << QByteArray("\r\n(2+3\r\n")
        << QByteArray("ERREUR Vierge\nERREUR Parenthèses\n");
    QTest::newRow("accented input")
        << QStringList{"--decimal", ","} << QByteArray("3\xc2\xb2\nERREUR OP\xc3\x89RATEUR\n")
        << QByteArray("9\nerreur opérateur\n");
    QTest::newRow("invalid UTF-8")
        << QStringList{"--decimal", ","} << QByteArray("\xff\xfe+1\n\xc3\n2+2\n")
        << QByteArray("ERREUR\nERREUR\n4\n");
    QTest::newRow("e constant") << QStringList{"--decimal", ","} << QByteArray("e\n")
                                << QByteArray("2.7182818284590452353602874713527\n");
}

void TestTrelkEval::linesInLinesOut()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    int status = -1;
    QCOMPARE(run(arguments, input, &status), expected);
    QCOMPARE(status, 0);
}

void TestTrelkEval::badSeparator()
{
    int status = -1;
    QCOMPARE(run({"--decimal", ";"}, "1\n", &status), QByteArray());
    QCOMPARE(status, 2);
}

QTEST_GUILESS_MAIN(TestTrelkEval)
#include "TestTrelkEval.moc"
