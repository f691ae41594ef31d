/*
 * Sends key and mouse events to the running main window and checks where the focus lands, what the
 * events do and what the accessibility interfaces report. A fresh host is started for each test
 * row and taken down after it, so typed text, stored settings and the shown page do not leak from
 * one row into the next. Expectations are plain object names: one helper turns a page and a name
 * into a widget, another turns the focused widget back into a name. A page has to be shown before
 * its controls are looked up or focused, because a panel may build them only then.
 */
#include "host/F1.h"
#include "host/Fabout.h"
#include "tests/support/HostFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <array>
#include <functional>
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
    void tabEntersTheLanguagesAtTheCheckedOne_data();
    void tabEntersTheLanguagesAtTheCheckedOne();
    void choosingAPageFocusesItsFirstControl_data();
    void choosingAPageFocusesItsFirstControl();
    void typingAfterChoosingTheCalculator_data();
    void typingAfterChoosingTheCalculator();
    void typingAfterChoosingTheConverter_data();
    void typingAfterChoosingTheConverter();
    void keysPressedFromTheKeyboardKeepTheFocus_data();
    void keysPressedFromTheKeyboardKeepTheFocus();
    void returnPressesTheFocusedButton_data();
    void returnPressesTheFocusedButton();
    void returnOnButtonsDoesWhatTheyDo_data();
    void returnOnButtonsDoesWhatTheyDo();
    void returnInTextBoxesKeepsItsMeaning();
    void aboutBoxClosesFromTheKeyboard_data();
    void aboutBoxClosesFromTheKeyboard();
    void picturesHaveAccessibleNames_data();
    void picturesHaveAccessibleNames();
    void accessibleObjectsLieWithinTheirPanel_data();
    void accessibleObjectsLieWithinTheirPanel();

private:
    QWidget* control(int page, const QString& name) const;
    void focus(int page, const QString& name);
    QString tape() const;

    // Owns the running program, and with it the settings folder and the watchdog the tests ask
    // for.
    std::unique_ptr<PlumoTest::HostFixture> m_host;
    // Borrowed from the host's start(); it is set in init() and is not deleted here.
    Plumo::F1* m_f1 = nullptr;
};

namespace {

// Both ends are included: range("Cs", 0, 2) gives Cs(0), Cs(1), Cs(2). A `last` below `first`
// gives an empty list.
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
    // Climbs from the widget to the nearest ancestor with a usable name. With no focused widget
    // the loop does not run and the result is "(unnamed)", so a lost focus shows up as a failed
    // comparison instead of a crash.
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        // Has to come before the test for "qt_": the tab bar's own name starts that way too, and
        // the climb would otherwise go on to the tab widget around it.
        if (w->objectName() == QLatin1String("qt_tabwidget_tabbar"))
            return QStringLiteral("tabs");
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName();
    }
    return QStringLiteral("(unnamed)");
}

} // namespace

// A control of a page by its name ("tabs" for the tab bar); names repeat across pages.
QWidget* TestKeyboardAccess::control(int page, const QString& name) const
{
    // The tab bar belongs to the tab widget and not to one of its pages, so `page` plays no part
    // here.
    if (name == QLatin1String("tabs"))
        return m_f1->SSTab1->tabBar();
    // The search covers the whole subtree of that page and gives null when the name is not there.
    // `page` must be a valid index, since the page is used without a check.
    return m_f1->SSTab1->widget(page)->findChild<QWidget*>(name);
}

// Shows `page` and puts the focus on its control `name`.
void TestKeyboardAccess::focus(int page, const QString& name)
{
    // Comes first for two reasons: a control that does not exist until its page is shown could not
    // be found, and one on a hidden page could not take the focus.
    m_f1->SSTab1->setCurrentIndex(page);
    QWidget* widget = control(page, name);
    QVERIFY2(widget, qPrintable(name));
    // The reason matters to text fields: a QLineEdit selects its whole text when the focus comes
    // by Tab, so the next typed character replaces it.
    widget->setFocus(Qt::TabFocusReason);
    // Polls while events are handled, as the focus may arrive a little later.
    QTRY_COMPARE(controlOf(QApplication::focusWidget()), name);
}

QString TestKeyboardAccess::tape() const
{
    // "Textchiffre" is the tape on page 0 only; page 1 uses the same name for the amount. The text
    // is read as a Qt property, so the widget's class need not be known here.
    return control(0, QStringLiteral("Textchiffre"))->property("plainText").toString();
}

// Qt Test runs this before each test function and again before each row of its data. The rows can
// therefore rely on the state the program has right after its start.
void TestKeyboardAccess::init()
{
    m_host = std::make_unique<PlumoTest::HostFixture>();
    QVERIFY(m_host->isReady());
    m_f1 = m_host->start();
    // QApplication::focusWidget() is null while no window of the program is active, and nearly all
    // the tests send their keys to that widget.
    QApplication::setActiveWindow(m_f1);
    QVERIFY(QTest::qWaitForWindowActive(m_f1));
}

void TestKeyboardAccess::cleanup()
{
    // Dropped before the host stops, so that no pointer to the window outlives it.
    m_f1 = nullptr;
    m_host->stop();
    // Asked after stop(), so that what the watchdog noted during shutdown counts as well, and
    // before reset(), because the watchdog is reached through the host.
    PLUMO_VERIFY_NO_MODAL(m_host->watchdog());
    m_host.reset();
}

// A chain lists the stops of one page in order, from the tab bar up to the last control before Tab
// returns to the tab bar.
void TestKeyboardAccess::tabReachesEveryControlInOrder_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("chain");

    QStringList calculator{QStringLiteral("tabs"), QStringLiteral("Text2"),
                           QStringLiteral("Textchiffre")};
    // The order is that of the tab indexes, not of the names: cmdoperation(4), the "=" key, comes
    // after the percent keys and apart from its four siblings. The entry line Text2 is stop 2 and
    // "=" is stop 25, so 23 Tabs lead from one to the other. TestOrca presses exactly that number
    // and has to change along with this list.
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

    // The language buttons are one stop, the checked one: English is stored.
    QStringList option{QStringLiteral("tabs")};
    // Fifteen rate boxes come before the languages, the number of Tabs TestOrca counts on when it
    // goes from the first box to the chosen language.
    option << range(QStringLiteral("Text1"), 0, 4) << range(QStringLiteral("Text2"), 0, 4)
           << range(QStringLiteral("Text3"), 0, 4) << QStringLiteral("OLang(1)")
           << range(QStringLiteral("Command1"), 0, 1) << QStringLiteral("ReferenceRates")
           << QStringLiteral("CAbout") << QStringLiteral("Cread") << QStringLiteral("CSite")
           << QStringLiteral("Cmn");
    QTest::newRow("Option") << 2 << option;
}

void TestKeyboardAccess::tabReachesEveryControlInOrder()
{
    QFETCH(int, page);
    QFETCH(QStringList, chain);

    m_f1->SSTab1->setCurrentIndex(page);
    // Found by the object name Qt gives the bar, the same name controlOf() translates to "tabs".
    auto* tabBar = m_f1->SSTab1->findChild<QWidget*>(QStringLiteral("qt_tabwidget_tabbar"));
    QVERIFY(tabBar);
    tabBar->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), tabBar);

    QStringList visited{controlOf(QApplication::focusWidget())};
    // The limit ends the walk if Tab does not come back to the start. The five spare steps let
    // unexpected stops appear in the comparison: Converter Pro has 4 stops, so its fourth Tab
    // should return to "tabs", yet up to 9 are tried.
    for (int i = 0; i < chain.size() + 5; ++i) {
        // The receiver is looked up anew each time, since the previous Tab has moved the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QString control = controlOf(QApplication::focusWidget());
        // Stops before the name is added, so the start is not listed twice. A control in the
        // middle reached twice is kept and makes the comparison fail.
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
    // Starts at the top of the group and not at the checked button, so that the walk can pass all
    // of them in one direction.
    first->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), first);
    QStringList visited{controlOf(first)};
    // Six Downs from OLang(0) make seven names, OLang(0) to OLang(6).
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        visited << controlOf(QApplication::focusWidget());
    }
    QCOMPARE(visited, range(QStringLiteral("OLang"), 0, 6));
}

void TestKeyboardAccess::tabEntersTheLanguagesAtTheCheckedOne_data()
{
    QTest::addColumn<char>("stored");  // stored meanwhile and shown by Cancel; 0: English
    QTest::addColumn<int>("downs");    // Down keys on the checked button, each choosing the next
    QTest::addColumn<QString>("from"); // Tab from here, Shift+Tab from OK
    QTest::addColumn<QString>("landsOn");

    const QString lastRate = QStringLiteral("Text3(4)");
    const QString ok = QStringLiteral("Command1(0)");
    // The cast is needed: a plain 0 is an int, and Qt Test wants the value to have exactly the
    // type of its column, here char.
    QTest::newRow("English, Tab") << char(0) << 0 << lastRate << "OLang(1)";
    QTest::newRow("English, Shift+Tab") << char(0) << 0 << ok << "OLang(1)";
    QTest::newRow("German stored, Tab") << 'C' << 0 << lastRate << "OLang(2)";
    // English is OLang(1), and three Downs from there choose OLang(4). This row shows that a
    // choice not yet stored counts as the checked one.
    QTest::newRow("Italian chosen, Shift+Tab") << char(0) << 3 << ok << "OLang(4)";
}

void TestKeyboardAccess::tabEntersTheLanguagesAtTheCheckedOne()
{
    QFETCH(char, stored);
    QFETCH(int, downs);
    QFETCH(QString, from);
    QFETCH(QString, landsOn);

    if (stored) {
        QVERIFY(m_host->folder().setLanguage(stored));
        // Command1(1) is Cancel, which makes the page show the language stored just before. It can
        // be clicked without turning to page 2 first, because the program starts on that page.
        QTest::mouseClick(control(2, QStringLiteral("Command1(1)")), Qt::LeftButton);
    }
    if (downs) {
        // Starts at the English button, so `downs` is counted from OLang(1). That fits only the
        // rows that store no other language.
        focus(2, QStringLiteral("OLang(1)"));
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    }
    // Takes the focus out of the group again, so that the one key that follows has to enter it
    // from outside.
    focus(2, from);
    // The direction follows from the starting point: OK comes after the languages in the tab
    // order, the last rate box comes before them.
    const bool back = from == QLatin1String("Command1(0)");
    // Going back is sent as Tab with Shift, which Qt widgets treat like Backtab.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                    back ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(controlOf(QApplication::focusWidget()), landsOn);
}

// `page` is the index expected afterwards. With three pages, a step forward from 2 ends at 0 and a
// step back from 0 ends at 2.
void TestKeyboardAccess::choosingAPageFocusesItsFirstControl_data()
{
    QTest::addColumn<int>("fromPage");
    QTest::addColumn<QString>("focusedBefore");
    QTest::addColumn<int>("clickedTab"); // -1: `key` with `modifiers` instead
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("focusedAfter");

    // The modifiers travel as int, matching their column, and are turned back into flags where the
    // key is sent.
    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const QString tabs = QStringLiteral("tabs");
    // Where each page takes typing: the entry line, the amount, the first rate box.
    const QStringList first{QStringLiteral("Text2"), QStringLiteral("Textchiffre"),
                            QStringLiteral("Text1(0)")};

    QTest::newRow("click Calculator from the tab bar")
        << 2 << tabs << 0 << 0 << none << 0 << first[0];
    QTest::newRow("click Converter Pro from a rate box")
        << 2 << "Text2(3)" << 1 << 0 << none << 1 << first[1];
    QTest::newRow("click Option from the tape")
        << 0 << "Textchiffre" << 2 << 0 << none << 2 << first[2];
    // The index stays 0 here, so no page change takes place, and still the focus has to leave the
    // print key for the entry line.
    QTest::newRow("click the page shown") << 0 << "Cprint" << 0 << 0 << none << 0 << first[0];
    QTest::newRow("Ctrl+Tab on the tab bar, last to first")
        << 2 << tabs << -1 << int(Qt::Key_Tab) << ctrl << 0 << first[0];
    QTest::newRow("Ctrl+Tab in the entry line")
        << 0 << "Text2" << -1 << int(Qt::Key_Tab) << ctrl << 1 << first[1];
    // Shift+Tab can reach a program as Tab with Shift or as Backtab. This row covers the first
    // form and the next one the second.
    QTest::newRow("Ctrl+Shift+Tab on OK")
        << 2 << "Command1(0)" << -1 << int(Qt::Key_Tab) << ctrlShift << 1 << first[1];
    QTest::newRow("Ctrl+Backtab in the tape, first to last")
        << 0 << "Textchiffre" << -1 << int(Qt::Key_Backtab) << ctrlShift << 2 << first[2];
    QTest::newRow("Ctrl+PageDown in the entry line")
        << 0 << "Text2" << -1 << int(Qt::Key_PageDown) << ctrl << 1 << first[1];
    // The lists open on PageDown alone.
    QTest::newRow("Ctrl+PageDown in a list")
        << 1 << "Combo2" << -1 << int(Qt::Key_PageDown) << ctrl << 2 << first[2];
    QTest::newRow("Ctrl+PageDown on a host button, last to first")
        << 2 << "Cmn" << -1 << int(Qt::Key_PageDown) << ctrl << 0 << first[0];
    QTest::newRow("Ctrl+PageUp on the tab bar, first to last")
        << 0 << tabs << -1 << int(Qt::Key_PageUp) << ctrl << 2 << first[2];
    QTest::newRow("Ctrl+PageUp in the amount")
        << 1 << "Textchiffre" << -1 << int(Qt::Key_PageUp) << ctrl << 0 << first[0];
    // Browsing the tabs with the arrow keys keeps the focus on the tab bar.
    QTest::newRow("Left on the tab bar")
        << 2 << tabs << -1 << int(Qt::Key_Left) << none << 1 << tabs;
    QTest::newRow("Right on the tab bar")
        << 0 << tabs << -1 << int(Qt::Key_Right) << none << 1 << tabs;
}

void TestKeyboardAccess::choosingAPageFocusesItsFirstControl()
{
    QFETCH(int, fromPage);
    QFETCH(QString, focusedBefore);
    QFETCH(int, clickedTab);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, page);
    QFETCH(QString, focusedAfter);

    focus(fromPage, focusedBefore);
    QTabBar* bar = m_f1->SSTab1->tabBar();
    // tabRect() is in the tab bar's own coordinates, which is what mouseClick() expects, so the
    // middle of the rectangle hits the tab whatever its width.
    if (clickedTab >= 0)
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(clickedTab).center());
    else
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                        Qt::KeyboardModifiers(modifiers));
    // Compared at once and without polling: the page and the focus have to be right when the event
    // returns, or a key typed straight after would go to the wrong control.
    QCOMPARE(m_f1->SSTab1->currentIndex(), page);
    QCOMPARE(controlOf(QApplication::focusWidget()), focusedAfter);
    // A screen reader asks the window for its focused element.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(m_f1);
    QVERIFY(window);
    // Each element answers with its focused child, the focused one with itself.
    QAccessibleInterface* focused = window->focusChild();
    // Descends from the window to the innermost element. The comparison with `focused` itself ends
    // the loop, which would otherwise go round for good on an element that answers with itself.
    while (focused && focused->focusChild() && focused->focusChild() != focused)
        focused = focused->focusChild();
    QVERIFY(focused);
    QVERIFY(focused->state().focused);
    // A tab of the tab bar is an element without a widget of its own.
    QAccessibleInterface* withWidget = focused;
    // For the tab bar rows the focused element is a single tab, so the climb goes up to the first
    // element backed by an object, whose name can then be compared.
    while (withWidget && !withWidget->object())
        withWidget = withWidget->parent();
    QVERIFY(withWidget);
    QCOMPARE(controlOf(qobject_cast<QWidget*>(withWidget->object())), focusedAfter);
}

void TestKeyboardAccess::typingAfterChoosingTheCalculator_data()
{
    QTest::addColumn<bool>("byClick");
    QTest::newRow("click on its tab") << true;
    QTest::newRow("Ctrl+Tab") << false;
}

// As the program starts: the "Option" page with the focus on the tab bar.
void TestKeyboardAccess::typingAfterChoosingTheCalculator()
{
    QFETCH(bool, byClick);
    // Pins the starting state down instead of setting it up with focus(), because the first action
    // after the start is what is tested here.
    QCOMPARE(m_f1->SSTab1->currentIndex(), 2);
    QTRY_COMPARE(controlOf(QApplication::focusWidget()), QStringLiteral("tabs"));
    QTabBar* bar = m_f1->SSTab1->tabBar();
    if (byClick)
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    else
        QTest::keyClick(bar, Qt::Key_Tab, Qt::ControlModifier);
    // No control is named on purpose: the keys go wherever choosing the page has put the focus, so
    // the sum reaches the tape only if that is the entry line.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2+3"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY2(tape().contains(QStringLiteral("2+3=5")), qPrintable(tape()));
}

void TestKeyboardAccess::typingAfterChoosingTheConverter_data()
{
    QTest::addColumn<int>("fromPage");
    QTest::addColumn<QString>("focusedBefore");
    QTest::addColumn<int>("key"); // with Ctrl; 0: a click on the tab
    QTest::addColumn<bool>("typedThereBefore");

    QTest::newRow("Ctrl+PageDown from the entry line")
        << 0 << "Text2" << int(Qt::Key_PageDown) << false;
    QTest::newRow("Ctrl+Tab from the tab bar") << 0 << "tabs" << int(Qt::Key_Tab) << false;
    QTest::newRow("click from a rate box") << 2 << "Text1(3)" << 0 << false;
    // The page keeps the amount as its focused control from the visit before.
    QTest::newRow("Ctrl+PageUp from OK, typed there before")
        << 2 << "Command1(0)" << int(Qt::Key_PageUp) << true;
    QTest::newRow("click from the tape, typed there before") << 0 << "Textchiffre" << 0 << true;
}

// The amount takes what is typed, in place of what it showed.
void TestKeyboardAccess::typingAfterChoosingTheConverter()
{
    QFETCH(int, fromPage);
    QFETCH(QString, focusedBefore);
    QFETCH(int, key);
    QFETCH(bool, typedThereBefore);

    // The panel builds its controls when first shown.
    const auto amount = [this] {
        // Searched again on each call, because the result is null until the page has been shown
        // for the first time.
        return qobject_cast<QLineEdit*>(control(1, QStringLiteral("Textchiffre")));
    };
    if (typedThereBefore) {
        focus(1, QStringLiteral("Textchiffre"));
        // End drops the selection that came with the focus. The field shows "1", so the "2" is
        // added to it and gives "12"; without End it would replace the "1".
        QTest::keyClick(amount(), Qt::Key_End);
        QTest::keyClicks(amount(), QStringLiteral("2"));
        QCOMPARE(amount()->text(), QStringLiteral("12"));
    }
    // Leaves the converter again, so that the step under test is a return to it.
    focus(fromPage, focusedBefore);
    QTabBar* bar = m_f1->SSTab1->tabBar();
    if (key)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::ControlModifier);
    else
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    QCOMPARE(m_f1->SSTab1->currentIndex(), 1);
    QVERIFY(amount());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
    // Just "5" means the old text was selected on arrival. If the cursor had only been placed in
    // the field, the "1" or "12" from before would still be part of the text.
    QCOMPARE(amount()->text(), QStringLiteral("5"));
}

// `entry` is the whole entry line after the press, given that "4" was typed first: the 7 key turns
// it into "47", the root key into "4v", and "=" empties it and writes "4=4" on the tape.
void TestKeyboardAccess::keysPressedFromTheKeyboardKeepTheFocus_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("press");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("tapeEnd");

    const int keypad = Qt::KeypadModifier;
    QTest::newRow("7, Space") << "Num(7)" << int(Qt::Key_Space) << 0 << "47"
                              << "";
    QTest::newRow("+, Return") << "cmdoperation(0)" << int(Qt::Key_Return) << 0 << "4+"
                               << "";
    QTest::newRow("root, keypad Enter") << "Cracine" << int(Qt::Key_Enter) << keypad << "4v"
                                        << "";
    QTest::newRow("=, Space") << "cmdoperation(4)" << int(Qt::Key_Space) << 0 << ""
                              << "4=4";
}

// Keys pressed one after another from the keyboard need no walk back through the keypad;
// a click leaves the focus in the entry line (test_calculator).
void TestKeyboardAccess::keysPressedFromTheKeyboardKeepTheFocus()
{
    QFETCH(QString, key);
    QFETCH(int, press);
    QFETCH(int, modifiers);
    QFETCH(QString, entry);
    QFETCH(QString, tapeEnd);

    focus(0, QStringLiteral("Text2"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4"));
    // Moves from the entry line to the key without pressing anything, so the "4" is still there
    // when the key acts on it.
    focus(0, key);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(press), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(control(0, QStringLiteral("Text2"))->property("plainText").toString(), entry);
    QVERIFY2(tape().endsWith(tapeEnd), qPrintable(tape()));
    QCOMPARE(controlOf(QApplication::focusWidget()), key);
    // The next key of the sum is one Tab away.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Which neighbour comes next is left to tabReachesEveryControlInOrder(); here it is enough
    // that Tab leaves the key and Shift+Tab finds it again.
    QVERIFY(controlOf(QApplication::focusWidget()) != key);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(controlOf(QApplication::focusWidget()), key);
}

void TestKeyboardAccess::returnPressesTheFocusedButton_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("repeats"); // auto-repeated presses of a held key

    const int keypad = Qt::KeypadModifier;
    QTest::newRow("digit, Return") << 0 << "Num(7)" << int(Qt::Key_Return) << 0 << 0;
    QTest::newRow("=, keypad Enter") << 0 << "cmdoperation(4)" << int(Qt::Key_Enter) << keypad << 0;
    // One press, three repeats and one release, as a held key sends them, have to add up to a
    // single click.
    QTest::newRow("Del, Return held") << 0 << "Delc" << int(Qt::Key_Return) << 0 << 3;
    QTest::newRow("Cancel, Return") << 2 << "Command1(1)" << int(Qt::Key_Return) << 0 << 0;
    QTest::newRow("About.., keypad Enter") << 2 << "CAbout" << int(Qt::Key_Enter) << keypad << 0;
}

void TestKeyboardAccess::returnPressesTheFocusedButton()
{
    QFETCH(int, page);
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, repeats);

    focus(page, button);
    auto* pushButton = qobject_cast<QPushButton*>(control(page, button));
    QVERIFY(pushButton);
    // Has to be connected before the first key event, or a click made on the press would be
    // missed.
    QSignalSpy clicked(pushButton, &QPushButton::clicked);
    const auto mods = Qt::KeyboardModifiers(modifiers);
    // Press and release are sent apart, so that the repeats can come between them.
    QTest::keyPress(pushButton, Qt::Key(key), mods);
    for (int i = 0; i < repeats; ++i) {
        // The last argument marks the event as an auto-repeat. It is built by hand because QTest's
        // key functions send ordinary presses.
        QKeyEvent held(QEvent::KeyPress, key, mods, QString(), true);
        QApplication::sendEvent(pushButton, &held);
    }
    QTest::keyRelease(pushButton, Qt::Key(key), mods);
    QCOMPARE(clicked.size(), 1);
    // No visible change: a button that turned autoDefault is drawn as the default one.
    QVERIFY(!pushButton->autoDefault());
}

void TestKeyboardAccess::returnOnButtonsDoesWhatTheyDo_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("=") << "cmdoperation(4)";
    QTest::newRow("OK") << "Command1(0)";
}

// "=" evaluates the entry line; "OK" on the "Option" page saves the rates into Money.ini.
void TestKeyboardAccess::returnOnButtonsDoesWhatTheyDo()
{
    QFETCH(QString, button);
    const QString money = m_host->folder().filePath(QStringLiteral("Money.ini"));
    // The file must be absent at first, or finding it later would not show that OK wrote it.
    QVERIFY(!QFile::exists(money));
    focus(0, QStringLiteral("Text2"));
    // Typed for both buttons, so that the OK row also shows that Return there leaves a waiting sum
    // alone.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("6*7"));

    const bool equals = button == QLatin1String("cmdoperation(4)");
    focus(equals ? 0 : 2, button);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Each row checks both effects: "=" has to write the result and leave Money.ini absent, while
    // OK has to create the file and write no result.
    QCOMPARE(tape().contains(QStringLiteral("6*7=42")), equals);
    QCOMPARE(QFile::exists(money), !equals);
}

// Return in the entry line evaluates once; in a rate box it presses no button.
void TestKeyboardAccess::returnInTextBoxesKeepsItsMeaning()
{
    focus(0, QStringLiteral("Text2"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2*3"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // A count and not contains(), so that a Return handled both by the entry line and by a button
    // would be noticed.
    QCOMPARE(tape().count(QStringLiteral("2*3=6")), 1);
    QCOMPARE(controlOf(QApplication::focusWidget()), QStringLiteral("Text2"));

    focus(2, QStringLiteral("Text1(2)"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // OK is the button that writes this file, so its absence shows that Return in the box did not
    // press OK.
    QVERIFY(!QFile::exists(m_host->folder().filePath(QStringLiteral("Money.ini"))));
    QCOMPARE(controlOf(QApplication::focusWidget()), QStringLiteral("Text1(2)"));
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
    // Works without choosing a page first, since the button is on the page shown at the start.
    QTest::mouseClick(m_f1->findChild<QWidget*>(QStringLiteral("CAbout")), Qt::LeftButton);
    Plumo::Fabout* about = Plumo::Fabout::Loaded();
    QVERIFY(about);
    QTRY_VERIFY(about->isVisible());
    // Sent to the box itself and not to one of its children, so the box has to handle the key on
    // its own.
    QTest::keyClick(about, Qt::Key(key));
    // Hiding is what is expected: the pointer is used again after the key, so the box has to
    // outlive its closing.
    QTRY_VERIFY(!about->isVisible());
}

// The panel is part of each row because names repeat: "Image1" exists both on Option1 and in
// Fabout.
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
    // The calculator's keys are there once its page has been shown.
    if (panel == QLatin1String("TrelkPro1"))
        m_f1->SSTab1->setCurrentIndex(0);

    // Fabout is asked for without being opened, so this relies on Loaded() returning it right
    // after the start.
    QWidget* holder = panel == QLatin1String("F1")       ? m_f1
                      : panel == QLatin1String("Fabout") ? Plumo::Fabout::Loaded()
                                                         : m_f1->findChild<QWidget*>(panel);
    QVERIFY2(holder, qPrintable(panel));
    auto* widget = holder->findChild<QWidget*>(picture);
    QVERIFY2(widget, qPrintable(picture));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible);
    // Trimmed first, so that a name made of blanks alone counts as missing.
    QVERIFY2(!accessible->text(QAccessible::Name).trimmed().isEmpty(),
             qPrintable(picture + QStringLiteral(" has no accessible name")));
}

void TestKeyboardAccess::accessibleObjectsLieWithinTheirPanel_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("Calculator") << 0;
    QTest::newRow("Converter Pro") << 1;
    QTest::newRow("Option") << 2;
}

// A screen reader finds of a panel only what lies within its extent: none of the controls
// placed beyond it, hidden as they are, nor the calculator's tape store.
void TestKeyboardAccess::accessibleObjectsLieWithinTheirPanel()
{
    QFETCH(int, page);
    m_f1->SSTab1->setCurrentIndex(page);
    // The order has to match the tab indexes, as the page number picks the panel. The three
    // pointers need one common type for std::array to deduce its own.
    QWidget* panel = std::array{m_f1->TrelkPro1, m_f1->Converter1, m_f1->Option1}[page];
    QVERIFY(panel->isVisible());
    // Measured by the size hint and not by the present size, which a layout may have made
    // different. The origin is mapped to the screen so that widgets at any depth can be compared
    // with it.
    const QRect extent(panel->mapToGlobal(QPoint(0, 0)), panel->sizeHint());

    QStringList outside;
    int seen = 0;
    // A std::function because the lambda calls itself, which it could not do through an `auto`
    // variable.
    const std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface* child = node->child(i);
            // An element without a widget gives null and is skipped together with whatever lies
            // below it.
            auto* widget = child ? qobject_cast<QWidget*>(child->object()) : nullptr;
            // The open list of a box is a window of its own.
            if (!widget || widget->window() != panel->window())
                continue;
            ++seen;
            // The whole rectangle has to fit. In a panel 300 wide that starts at x = 100, the last
            // column is 399, so a widget 20 wide at x = 390 reaches 409 and is reported.
            if (!extent.contains(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size())))
                outside << widget->objectName();
            walk(child);
        }
    };
    walk(QAccessible::queryAccessibleInterface(panel));
    // An empty or nearly empty tree would have nothing outside and pass; at least four widgets
    // must have been visited for the result to mean something.
    QVERIFY(seen > 3);
    // Compared as a list and not by its length, so that a failure shows a name.
    QCOMPARE(outside, QStringList());
}

// Creates a QApplication, which the widgets need, and runs the private slots as tests.
QTEST_MAIN(TestKeyboardAccess)
#include "TestKeyboardAccess.moc"
