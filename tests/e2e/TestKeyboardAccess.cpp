#include "host/F1.h"
#include "host/Fabout.h"
#include "host/Language.h"
#include "tests/support/ModalWatchdog.h"
#include "tests/support/TemporaryProgramFolder.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

// The main window with the real libTrelk.so: Tab walks every control of a page in the
// order of its tab index (a group of option buttons is one stop, its arrow keys walk the
// group), and every picture that stands for something has a name.
class TestKeyboardAccess : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tabReachesEveryControlInOrder_data();
    void tabReachesEveryControlInOrder();
    void arrowKeysWalkTheLanguageButtons();
    void aboutBoxClosesFromTheKeyboard_data();
    void aboutBoxClosesFromTheKeyboard();
    void picturesHaveAccessibleNames_data();
    void picturesHaveAccessibleNames();

private:
    std::unique_ptr<PlumoTest::TemporaryProgramFolder> m_dir;
    std::unique_ptr<Plumo::F1> m_f1;
    PlumoTest::ModalWatchdog m_watchdog;
};

namespace {

QStringList range(const QString& name, int first, int last)
{
    QStringList names;
    for (int i = first; i <= last; ++i)
        names << QStringLiteral("%1(%2)").arg(name).arg(i);
    return names;
}

// The control that holds the focus: the focused widget, or the named control it is part
// of (the text field of a list, the tab bar of the tab strip).
QString controlOf(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->objectName() == QLatin1String("qt_tabwidget_tabbar"))
            return QStringLiteral("tabs");
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName();
    }
    return QStringLiteral("(unnamed)");
}

} // namespace

void TestKeyboardAccess::init()
{
    m_dir = std::make_unique<PlumoTest::TemporaryProgramFolder>();
    QVERIFY(m_dir->isValid());
    QVERIFY(m_dir->addLibrary(QStringLiteral(TRELK_LIBRARY_FILE)));
    QVERIFY(m_dir->setLanguage('B'));
    Plumo::ResetHostStateForTesting();
    m_watchdog.reset();
    m_f1 = std::make_unique<Plumo::F1>();
    m_f1->show();
    Plumo::Fabout::Load();
    QApplication::setActiveWindow(m_f1.get());
    QVERIFY(QTest::qWaitForWindowActive(m_f1.get()));
}

void TestKeyboardAccess::cleanup()
{
    m_f1.reset();
    Plumo::ResetHostStateForTesting();
    m_dir.reset();
    PLUMO_VERIFY_NO_MODAL(m_watchdog);
}

void TestKeyboardAccess::tabReachesEveryControlInOrder_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("chain");

    QStringList calculator{QStringLiteral("tabs"), QStringLiteral("Text2"),
                           QStringLiteral("Textchiffre")};
    calculator << range(QStringLiteral("Num"), 0, 9) << QStringLiteral("Numvirg")
               << QStringLiteral("Cmdreset") << QStringLiteral("Delc")
               << range(QStringLiteral("cmdoperation"), 0, 3)
               << range(QStringLiteral("PRthese"), 0, 1) << QStringLiteral("Cpourcent2")
               << QStringLiteral("Cpourcent") << QStringLiteral("cmdoperation(4)")
               << QStringLiteral("Carree") << QStringLiteral("Cracine") << QStringLiteral("Cmn")
               << QStringLiteral("Cpi") << QStringLiteral("exp")
               << range(QStringLiteral("Cs"), 0, 2) << QStringLiteral("Cprint")
               << QStringLiteral("CSave");
    QTest::newRow("Calculator") << 0 << calculator;

    QTest::newRow("Converter Pro")
        << 1
        << QStringList{QStringLiteral("tabs"), QStringLiteral("Combo1"), QStringLiteral("Combo2"),
                       QStringLiteral("Textchiffre")};

    QStringList option{QStringLiteral("tabs")};
    option << range(QStringLiteral("Text1"), 0, 4) << range(QStringLiteral("Text2"), 0, 4)
           << range(QStringLiteral("Text3"), 0, 4) << QStringLiteral("OLang(0)")
           << range(QStringLiteral("Command1"), 0, 1) << QStringLiteral("CAbout")
           << QStringLiteral("Cread") << QStringLiteral("CSite") << QStringLiteral("Cmn");
    QTest::newRow("Option") << 2 << option;
}

void TestKeyboardAccess::tabReachesEveryControlInOrder()
{
    QFETCH(int, page);
    QFETCH(QStringList, chain);

    m_f1->SSTab1->setCurrentIndex(page);
    auto* tabBar = m_f1->SSTab1->findChild<QWidget*>(QStringLiteral("qt_tabwidget_tabbar"));
    QVERIFY(tabBar);
    tabBar->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), tabBar);

    QStringList visited{controlOf(QApplication::focusWidget())};
    for (int i = 0; i < chain.size() + 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QString control = controlOf(QApplication::focusWidget());
        if (control == visited.first())
            break;
        visited << control;
    }
    QCOMPARE(visited, chain);
}

void TestKeyboardAccess::arrowKeysWalkTheLanguageButtons()
{
    m_f1->SSTab1->setCurrentIndex(2);
    auto* first = m_f1->Option1->findChild<QWidget*>(QStringLiteral("OLang(0)"));
    QVERIFY(first);
    first->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), first);
    QStringList visited{controlOf(first)};
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        visited << controlOf(QApplication::focusWidget());
    }
    QCOMPARE(visited, range(QStringLiteral("OLang"), 0, 6));
}

// Its visible OK is a label over a shape; the keys stand in for it.
void TestKeyboardAccess::aboutBoxClosesFromTheKeyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

void TestKeyboardAccess::aboutBoxClosesFromTheKeyboard()
{
    QFETCH(int, key);
    QTest::mouseClick(m_f1->findChild<QWidget*>(QStringLiteral("CAbout")), Qt::LeftButton);
    Plumo::Fabout* about = Plumo::Fabout::Loaded();
    QVERIFY(about);
    QTRY_VERIFY(about->isVisible());
    QTest::keyClick(about, Qt::Key(key));
    QTRY_VERIFY(!about->isVisible());
}

void TestKeyboardAccess::picturesHaveAccessibleNames_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("picture");

    QTest::newRow("root key") << QStringLiteral("TrelkPro1") << QStringLiteral("Cracine");
    QTest::newRow("print key") << QStringLiteral("TrelkPro1") << QStringLiteral("Cprint");
    QTest::newRow("save key") << QStringLiteral("TrelkPro1") << QStringLiteral("CSave");
    QTest::newRow("Japanese picture") << QStringLiteral("Option1") << QStringLiteral("Image1");
    QTest::newRow("logo on Option") << QStringLiteral("F1") << QStringLiteral("Image1(0)");
    QTest::newRow("logo on Converter Pro") << QStringLiteral("F1") << QStringLiteral("Image1(1)");
    QTest::newRow("logo on Calculator") << QStringLiteral("F1") << QStringLiteral("Image1(2)");
    QTest::newRow("About publisher logo") << QStringLiteral("Fabout") << QStringLiteral("Image1");
    QTest::newRow("About product logo") << QStringLiteral("Fabout") << QStringLiteral("Image2");
}

void TestKeyboardAccess::picturesHaveAccessibleNames()
{
    QFETCH(QString, panel);
    QFETCH(QString, picture);

    QWidget* holder = panel == QLatin1String("F1")       ? m_f1.get()
                      : panel == QLatin1String("Fabout") ? Plumo::Fabout::Loaded()
                                                         : m_f1->findChild<QWidget*>(panel);
    QVERIFY2(holder, qPrintable(panel));
    auto* widget = holder->findChild<QWidget*>(picture);
    QVERIFY2(widget, qPrintable(picture));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible);
    QVERIFY2(!accessible->text(QAccessible::Name).trimmed().isEmpty(),
             qPrintable(picture + QStringLiteral(" has no accessible name")));
}

QTEST_MAIN(TestKeyboardAccess)
#include "TestKeyboardAccess.moc"
