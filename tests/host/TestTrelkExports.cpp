/*
 * Runs nm on the built library and compares the sorted names of its exported symbols with a fixed
 * list, so a missing and an additional export both fail.
 */
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

// libTrelk.so shows the host its four entry points and nothing else.
class TestTrelkExports : public QObject
{
    Q_OBJECT
private slots:
    void exportsExactlyTheFourEntryPoints()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("nm")).isEmpty())
            QSKIP("nm (binutils) is not installed");
        QProcess nm;
        // Reads the dynamic symbol table and leaves out symbols the library merely imports.
        nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"),
                                        QStringLiteral(TRELK_LIBRARY)});
        QVERIFY(nm.waitForFinished(60000));
        QCOMPARE(nm.exitCode(), 0);
        QStringList names;
        const QStringList lines = QString::fromLocal8Bit(nm.readAllStandardOutput())
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // A line holds address, type and name, as in "0000000000001139 T DllCanUnloadNow", so the
        // last field is the name.
        for (const QString& line : lines)
            names << line.split(QLatin1Char(' '), Qt::SkipEmptyParts).last();
        names.sort();
        QCOMPARE(names, QStringList({"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer",
                                     "DllUnregisterServer"}));
    }
};

QTEST_GUILESS_MAIN(TestTrelkExports)
#include "TestTrelkExports.moc"
