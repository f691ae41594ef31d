/*
 * Loads a copy of the panel library at run time and drives it through function pointers found by
 * name, never by linking to it. The tests share that one loaded library, so a panel left alive by
 * one test would show up in the unload check of another. The checks cover the exported names, the
 * result codes for known, unknown and null arguments, the parent and class of created panels, and
 * which libraries get mapped into the process.
 */
#include "trelk/ClassFactory.h"

#include <QLibrary>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

// libTrelk.so from the outside: its dynamic symbols and its four entry points, loaded
// from a temporary program folder as the host loads it.
class TestEntryPoints : public QObject
{
    Q_OBJECT

private:
    // The copy lives in this folder, which is removed together with the test object, so it
    // outlasts every test function.
    QTemporaryDir m_folder;
    QLibrary m_library;

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        const QString copy = m_folder.filePath(QStringLiteral("libTrelk.so"));
        QVERIFY(QFile::copy(QStringLiteral(TRELK_LIBRARY), copy));
        m_library.setFileName(copy);
        // When initTestCase() fails, Qt Test runs none of the test functions, so they can count on
        // a loaded library.
        QVERIFY2(m_library.load(), qPrintable(m_library.errorString()));
    }

    void exportsExactlyTheFourEntryPoints()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("nm")).isEmpty())
            QSKIP("nm (binutils) is not installed");
        QProcess nm;
        // -D reads the dynamic symbol table and --defined-only leaves out the symbols the library
        // merely imports.
        nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"),
                                        QStringLiteral(TRELK_LIBRARY)});
        QVERIFY(nm.waitForFinished(60000));
        QCOMPARE(nm.exitCode(), 0);
        QStringList names;
        const QStringList lines = QString::fromLocal8Bit(nm.readAllStandardOutput())
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // A line holds an address, a type letter and a name, as in "0000000000001139 T
        // DllGetClassObject"; the last part is the name.
        for (const QString& line : lines)
            names << line.split(QLatin1Char(' '), Qt::SkipEmptyParts).last();
        // The comparison depends on order, so the expected list has to stay alphabetical.
        names.sort();
        QCOMPARE(names, QStringList({"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer",
                                     "DllUnregisterServer"}));
    }

    void registrationSucceeds()
    {
        // One function type serves both entry points, as both are called without arguments and
        // return a result code.
        for (const char* name : {"DllRegisterServer", "DllUnregisterServer"}) {
            auto entry = reinterpret_cast<DllRegisterServerFn>(m_library.resolve(name));
            QVERIFY(entry);
            QCOMPARE(entry(), int(Trelk::Ok));
        }
    }

    void getClassObject_data()
    {
        QTest::addColumn<QByteArray>("classId");
        QTest::addColumn<int>("result");
        QTest::addColumn<QByteArray>("className");
        QTest::newRow("calculator")
            << QByteArray("Trelk.TrelkPro") << int(Trelk::Ok) << QByteArray("Trelk::TrelkPro");
        QTest::newRow("converter")
            << QByteArray("Trelk.Converter") << int(Trelk::Ok) << QByteArray("Trelk::Converter");
        QTest::newRow("settings") << QByteArray("Trelk.Option") << int(Trelk::Ok)
                                  << QByteArray("Trelk::Option");
        QTest::newRow("unknown") << QByteArray("Trelk.Nothing") << int(Trelk::ClassNotAvailable)
                                 << QByteArray();
        // Class names are matched with regard to case.
        QTest::newRow("wrong case")
            << QByteArray("trelk.trelkpro") << int(Trelk::ClassNotAvailable) << QByteArray();
    }

    // A created panel keeps the library from unloading until it is gone.
    void getClassObject()
    {
        QFETCH(QByteArray, classId);
        QFETCH(int, result);
        QFETCH(QByteArray, className);
        auto getClassObject =
            reinterpret_cast<DllGetClassObjectFn>(m_library.resolve("DllGetClassObject"));
        auto canUnloadNow =
            reinterpret_cast<DllCanUnloadNowFn>(m_library.resolve("DllCanUnloadNow"));
        QVERIFY(getClassObject && canUnloadNow);
        // The library must start idle; a panel left over from an earlier row would already fail
        // here.
        QCOMPARE(canUnloadNow(), int(Trelk::Ok));

        Trelk::ClassFactory* factory = nullptr;
        QCOMPARE(getClassObject(classId.constData(), &factory), result);
        if (result != Trelk::Ok) {
            // A refused class must leave the pointer null as well as return the error code.
            QVERIFY(!factory);
            return;
        }
        QVERIFY(factory);
        QWidget parent;
        // The QPointer turns null if the panel goes away, so a panel that deleted itself would be
        // noticed.
        QPointer<QWidget> panel = factory->CreateInstance(&parent);
        QVERIFY(panel);
        QCOMPARE(panel->parentWidget(), &parent);
        // The exact class name tells the real panel from a plain QWidget standing in its place.
        QCOMPARE(panel->metaObject()->className(), className);
        QCOMPARE(canUnloadNow(), int(Trelk::False));
        // The panel is deleted by hand, ahead of its parent, so that the count can be checked
        // while the test still runs.
        delete panel;
        QCOMPARE(canUnloadNow(), int(Trelk::Ok));
    }

    // Printing is loaded on the first print: building and showing every panel maps no
    // print support.
    void panelsLoadNoPrintSupport()
    {
        auto getClassObject =
            reinterpret_cast<DllGetClassObjectFn>(m_library.resolve("DllGetClassObject"));
        QVERIFY(getClassObject);
        // The window owns the three panels and deletes them on return, which leaves the library
        // idle for the next test.
        QWidget window;
        for (const char* classId : {"Trelk.TrelkPro", "Trelk.Converter", "Trelk.Option"}) {
            Trelk::ClassFactory* factory = nullptr;
            QCOMPARE(getClassObject(classId, &factory), int(Trelk::Ok));
            QVERIFY(factory->CreateInstance(&window));
        }
        window.show();
        // Waiting for exposure takes in whatever the panels put off until they are shown.
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        // Finding the widget library first proves that the map was really read; an empty text
        // would also lack "PrintSupport".
        QVERIFY(mapped.contains("libQt6Widgets"));
        QVERIFY2(!mapped.contains("PrintSupport"), "Qt Print Support was loaded");
    }

    void getClassObjectRefusesNullArguments()
    {
        auto getClassObject =
            reinterpret_cast<DllGetClassObjectFn>(m_library.resolve("DllGetClassObject"));
        Trelk::ClassFactory* factory = nullptr;
        // Each argument is tested with the other one valid, so each null has to be caught by
        // itself.
        QCOMPARE(getClassObject(nullptr, &factory), int(Trelk::InvalidArgument));
        QCOMPARE(getClassObject("Trelk.Option", nullptr), int(Trelk::InvalidArgument));
    }
};

QTEST_MAIN(TestEntryPoints)
#include "TestEntryPoints.moc"
