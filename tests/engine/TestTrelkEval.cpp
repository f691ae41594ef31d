/*
 * Runs the evaluator program as a child process and checks its standard output, standard error and
 * exit status byte for byte or by message. Each data function fills a table, and the test function
 * of the same name runs once per row of it. Every case goes through run(), which sets up the
 * environment and the standard streams, waits for the end and returns a Result. A bad expression
 * counts as an ordinary answer on standard output with status 0, while failures of the program
 * itself go to standard error.
 */
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

class TestTrelkEval : public QObject
{
    Q_OBJECT

private slots:
    void linesInLinesOut_data();
    void linesInLinesOut();
    void badSeparator();
    void failures_data();
    void failures();
    void helpAndVersion();

private:
    // A status of -1 is outside the exit codes a program can return here, so a run that never
    // started cannot pass for a success.
    struct Result
    {
        QByteArray out;
        QByteArray err;
        int status = -1;
    };
    // Standard input is `input`, or the file `inputFile` when one is named.
    static Result run(const QStringList& arguments, const QByteArray& input,
                      const QString& inputFile = {}, const QString& outputFile = {},
                      const QStringList& environment = {})
    {
        QProcess process;
        // Redirections have to be set before start(); a file named here takes the place of the
        // pipe, so nothing is written to the child later.
        if (!inputFile.isEmpty())
            process.setStandardInputFile(inputFile);
        // With an output file there is nothing for QProcess to collect, so `out` stays empty.
        if (!outputFile.isEmpty())
            process.setStandardOutputFile(outputFile);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The locale of the machine running the tests would otherwise pick the decimal separator
        // in the rows that pass no --decimal.
        for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"})
            env.remove(QString::fromLatin1(variable));
        // "LC_ALL=zz_ZZ.UTF-8" splits into the name "LC_ALL" and the value "zz_ZZ.UTF-8"; a
        // further '=' would stay in the value.
        for (const QString& setting : environment)
            env.insert(setting.section('=', 0, 0), setting.section('=', 1));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(TRELK_EVAL_PATH), arguments);
        Result result;
        if (!process.waitForStarted())
            return result;
        if (inputFile.isEmpty()) {
            process.write(input);
            // The child sees the end of its input only once the channel is closed; otherwise it
            // could wait for more lines until the time limit.
            process.closeWriteChannel();
        }
        if (!process.waitForFinished(30000))
            process.kill();
        // After a crash exitCode() means nothing, so -1 is reported instead.
        result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = process.readAllStandardOutput();
        result.err = process.readAllStandardError();
        return result;
    }
};

void TestTrelkEval::linesInLinesOut_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("comma") << QStringList{"--decimal", ","} << QByteArray("1,5*2\n1/4\n")
                           << QByteArray("3\n0,25\n");
    // The last line has no line feed, yet it is evaluated and its answer ends with one.
    QTest::newRow("point") << QStringList{"--decimal=."} << QByteArray("1.5*2\n1/4")
                           << QByteArray("3\n0.25\n");
    // CR LF is one line end, and an empty line still gets an answer, so answers stay in step with
    // the input lines.
    QTest::newRow("empty line and CR LF")
        << QStringList{"--decimal", ","} << QByteArray("\r\n(2+3\r\n")
        << QByteArray("ERREUR Vierge\nERREUR Parenthèses\n");
    // The bytes c2 b2 are a superscript two, so the first line is three squared, 9. In the second
    // line the accented capital is lowered along with the plain letters.
    QTest::newRow("accented input")
        << QStringList{"--decimal", ","} << QByteArray("3\xc2\xb2\nERREUR OP\xc3\x89RATEUR\n")
        << QByteArray("9\nerreur opérateur\n");
    // ff and fe never occur in UTF-8, and c3 alone is half a character. Each bad line costs one
    // answer and the next line still works.
    QTest::newRow("invalid UTF-8")
        << QStringList{"--decimal", ","} << QByteArray("\xff\xfe+1\n\xc3\n2+2\n")
        << QByteArray("ERREUR\nERREUR\n4\n");
    // Any run of CRs before the line feed is dropped, and so is one at the end of the input.
    QTest::newRow("CRs before LF")
        << QStringList{"--decimal", "."} << QByteArray("5+5\r\r\n2\r") << QByteArray("10\n2\n");
    QTest::newRow("CR inside a line")
        << QStringList{"--decimal", "."} << QByteArray("5\r+5\n") << QByteArray("ERREUR\n");
    // The first line is 1 plus 300000 times "+1", 600001 bytes in all, giving 300001. The second
    // line shows that what follows a long line is kept.
    QTest::newRow("line longer than a read block")
        << QStringList{"--decimal", "."}
        << QByteArray("1") + QByteArray("+1").repeated(300000) + "\n2\n"
        << QByteArray("300001\n2\n");
    // The constant is expected with a point even though the comma is the chosen separator.
    QTest::newRow("e constant") << QStringList{"--decimal", ","} << QByteArray("e\n")
                                << QByteArray("2.7182818284590452353602874713527\n");
}

void TestTrelkEval::linesInLinesOut()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    const Result result = run(arguments, input);
    QCOMPARE(result.out, expected);
    // Lines answered with ERREUR must leave standard error empty too.
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.status, 0);
}

void TestTrelkEval::badSeparator()
{
    const Result result = run({"--decimal", ";"}, "1\n");
    // The separator is refused before any line is evaluated, so the valid "1" gets no answer.
    QCOMPARE(result.out, QByteArray());
    QCOMPARE(result.status, 2);
}

// Every failure is told on standard error, naming what failed.
void TestTrelkEval::failures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("inputFile");
    QTest::addColumn<QString>("outputFile");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("output");
    const QStringList point{"--decimal", "."};
    // A directory can be opened for reading, but each read from it fails, which gives a read error
    // without a damaged disk.
    QTest::newRow("read error") << point << "/" << QString() << QStringList() << 1
                                << QByteArray("cannot read standard input: Is a directory")
                                << QByteArray();
    // /dev/full can be opened, but writes to it fail as on a full disk.
    QTest::newRow("write error") << point << QString() << "/dev/full" << QStringList() << 1
                                 << QByteArray("cannot write standard output: No space left")
                                 << QByteArray();
    // /dev/zero never sends a line feed, so only the limit on line length ends this run.
    QTest::newRow("endless line") << point << "/dev/zero" << QString() << QStringList() << 1
                                  << QByteArray("line 1 is longer than 16 MiB") << QByteArray();
    QTest::newRow("decimal without a value")
        << QStringList{"--decimal"} << QString() << QString() << QStringList() << 2
        << QByteArray("--decimal needs a value") << QByteArray();
    QTest::newRow("bad separator named")
        << QStringList{"--decimal=;"} << QString() << QString() << QStringList() << 2
        << QByteArray("bad value ';' for --decimal") << QByteArray();
    QTest::newRow("unknown argument named")
        << QStringList{"--decimal", ",", "--precision"} << QString() << QString() << QStringList()
        << 2 << QByteArray("unknown argument '--precision'") << QByteArray();
    // A missing locale is a warning, not a failure: the status stays 0 and "1.5+1" is still
    // answered, with the point.
    QTest::newRow("locale not installed")
        << QStringList() << QString() << QString() << QStringList{"LC_ALL=zz_ZZ.UTF-8"} << 0
        << QByteArray("the locale \"zz_ZZ.UTF-8\" is not installed; using \".\" as the decimal "
                      "separator (choose one with --decimal")
        << QByteArray("2.5\n");
    QTest::newRow("locale from LANG not installed")
        << QStringList() << QString() << QString() << QStringList{"LANG=zz_ZZ"} << 0
        << QByteArray("the locale \"zz_ZZ\" is not installed") << QByteArray("2.5\n");
}

void TestTrelkEval::failures()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, inputFile);
    QFETCH(QString, outputFile);
    QFETCH(QStringList, environment);
    QFETCH(int, status);
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, output);
    const Result result = run(arguments, "1.5+1\n", inputFile, outputFile, environment);
    QVERIFY2(result.err.startsWith("trelk-eval: "), result.err.constData());
    QVERIFY2(result.err.contains(message), result.err.constData());
    // Told once, not per line.
    QCOMPARE(result.err.count(message), 1);
    QCOMPARE(result.out, output);
    QCOMPARE(result.status, status);
}

void TestTrelkEval::helpAndVersion()
{
    const Result help = run({"--help"}, {});
    QCOMPARE(help.status, 0);
    for (const char* part : {"Usage: trelk-eval", "--decimal", "--version", "Exit status",
                             "Example", "ERREUR division par 0"})
        QVERIFY2(help.out.contains(part), part);
    QCOMPARE(help.err, QByteArray());
    const Result version = run({"--version"}, {});
    // The version is joined at compile time, so PLUMO_VERSION has to be a string literal.
    QCOMPARE(version.out, QByteArray("trelk-eval " PLUMO_VERSION "\n"));
    QCOMPARE(version.status, 0);
}

QTEST_GUILESS_MAIN(TestTrelkEval)
#include "TestTrelkEval.moc"
