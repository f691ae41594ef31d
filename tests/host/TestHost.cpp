/*
 * Drives the real main window and About box through mouse clicks, key presses and changes to
 * Tessel.ini on disk, and checks what they show and open. HostFixture supplies the program folder
 * and starts and stops the host, while FakeDialogs records messages and opened addresses instead
 * of showing them. The window notices a new language when its timer ticks, so a test that writes
 * the file while the host runs waits for a tick before it looks. init() and cleanup() put the
 * shared state back around each row, so what a test needs on disk at start has to be written
 * before startHost().
 */
#include "common/ProgramFolder.h"
#include "host/ClickLabel.h"
#include "host/F1.h"
#include "host/Fabout.h"
#include "host/Language.h"
#include "host/Links.h"
#include "host/Resources.h"
#include "host/RoundedShape.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/Files.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TesselIni.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>

using Plumo::F1;
using Plumo::Fabout;

// The host with the real libTrelk.so in a temporary program folder.
class TestHost : public QObject
{
    Q_OBJECT

private:
    PlumoTest::HostFixture m_host{0};
    PlumoTest::FakeDialogs m_dialogs;
    // Set by startHost() and cleared before the host is stopped. It is null in a test that does
    // not start the host.
    F1* m_f1 = nullptr;

    QString path(const QString& name) const { return m_host.folder().filePath(name); }

    void writeTessel(const QByteArray& content)
    {
        // A QVERIFY that fails in a helper returns from the helper only: the test is marked as
        // failed but its remaining lines still run.
        QVERIFY(PlumoTest::store(path(QStringLiteral("Tessel.ini")), content));
    }
    void writeLetter(const QString& letter)
    {
        QVERIFY(PlumoTest::WriteTesselIni(m_host.folder().path(), letter.toUtf8()));
    }

    // As the program starts: the main window, shown, then the About box loaded hidden.
    void startHost() { m_f1 = m_host.start(); }

    // Waits until the main window's timer has ticked `count` more times.
    void waitForTicks(int count)
    {
        int ticks = 0;
        // Qt calls slots in the order they were connected. This one is added after the window has
        // started, so slots connected directly at start have run by the time a tick is counted.
        auto connection = connect(m_f1->Timer1, &QTimer::timeout, this, [&ticks] { ++ticks; });
        // The timer's interval is 1000 ms, so ten seconds leave room for fewer than ten ticks.
        QTRY_VERIFY_WITH_TIMEOUT(ticks >= count, 10000);
        // The lambda writes to the local `ticks` by reference, so the connection is cut before
        // that variable goes out of scope.
        disconnect(connection);
    }

    // Shows the About box as "About.." does, active, as a window manager makes it.
    Fabout* showAboutBox()
    {
        // The button is on the "Option" page, which is the one shown at start; a test that has
        // changed the page has to go back first. Callers check the result, which is null when the
        // box is not loaded or does not become active.
        QTest::mouseClick(m_f1->CAbout, Qt::LeftButton);
        Fabout* about = Fabout::Loaded();
        if (!about)
            return nullptr;
        QApplication::setActiveWindow(about);
        // QApplication::focusWidget() is null while no window of the program is active, and the
        // tests that use this helper depend on the focus.
        if (!QTest::qWaitForWindowActive(about))
            return nullptr;
        return about;
    }

private slots:
    // When this fails, Qt Test runs none of the test functions.
    void initTestCase() { QVERIFY(m_host.isReady()); }

    // The pictures compiled in as pixels are their PNGs, pixel for pixel.
    void picturesAreTheirPngs_data()
    {
        QTest::addColumn<QPixmap>("picture");
        QTest::addColumn<QString>("png");
        const QString resources = QStringLiteral(PLUMO_RESOURCES);
        QTest::newRow("logo") << Plumo::ProductLogo()
                              << resources + QStringLiteral("/sorvane-logo.png");
        QTest::newRow("icon") << Plumo::ApplicationIcon().pixmap(QSize(128, 128))
                              << resources + QStringLiteral("/icons/plumo-128.png");
    }

    void picturesAreTheirPngs()
    {
        QFETCH(QPixmap, picture);
        QFETCH(QString, png);
        // Both pictures are brought to one format, because QImage compares pixels within a format.
        // Premultiplied colours also make fully transparent pixels equal whatever colour the PNG
        // stores for them.
        const QImage expected =
            QImageReader(png).read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // A PNG that cannot be read gives a null image, which would equal an empty picture and let
        // the test pass with nothing compared.
        QVERIFY(!expected.isNull());
        QCOMPARE(picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), expected);
    }

    // Runs before each row. Without Tessel.ini the host starts with no language, so a test that
    // needs one writes it itself. The fake dialogs are installed again because
    // closingWithMessageOpen() removes them.
    void init()
    {
        QFile::remove(path(QStringLiteral("Tessel.ini")));
        Plumo::ResetHostStateForTesting();
        m_dialogs.clear();
        Trelk::SetDialogsForTesting(&m_dialogs);
        m_host.watchdog().reset();
    }

    // Runs after each row, also after a failed one, so the host is stopped even when a test ends
    // early.
    void cleanup()
    {
        m_f1 = nullptr;
        m_host.stop();
        QVERIFY(!Fabout::Loaded());
        // panelLibraryProblems() points the program folder at a temporary one that is gone by now;
        // later tests need the fixture's own folder again.
        Trelk::SetProgramFolderForTesting(m_host.folder().path());
        PLUMO_VERIFY_NO_MODAL(m_host.watchdog());
    }

    void opensOnOptionPageWithoutLanguage()
    {
        startHost();
        // With no stored language, the window title and the About text keep their initial values
        // "Form1" and "Label1" and there is no read-me path.
        QCOMPARE(m_f1->windowTitle(), QStringLiteral("Form1"));
        // 5940 / 15 by 5565 / 15 is 396 by 371 pixels.
        QCOMPARE(m_f1->size(), QSize(5940 / 15, 5565 / 15));
        QVERIFY(!(m_f1->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(m_f1->windowFlags() & Qt::WindowMinimizeButtonHint);
        QCOMPARE(m_f1->SSTab1->count(), 3);
        QCOMPARE(m_f1->SSTab1->currentIndex(), 2);
        QVERIFY(m_f1->Timer1->isActive());
        QCOMPARE(m_f1->Timer1->interval(), 1000);
        QVERIFY(Fabout::Loaded());
        QVERIFY(!Fabout::Loaded()->isVisible());
        QCOMPARE(Fabout::Loaded()->Label1->text(), QStringLiteral("Label1"));
        QVERIFY(Plumo::State().ReadMePath.isEmpty());
    }

    // The converter page is not the first shown: its lists, whose drop-down views are costly,
    // are built when the page first shows, filled and showing what they show from the start.
    void converterBuiltWhenFirstShown()
    {
        // Counts the item views among all widgets of the program. A combo box's drop-down list is
        // one, so the count shows whether the lists have been built.
        auto itemViews = [] {
            int views = 0;
            for (QWidget* widget : QApplication::allWidgets())
                views += qobject_cast<QAbstractItemView*>(widget) != nullptr;
            return views;
        };
        startHost();
        // The count is taken once the window is really on screen, so that anything built by
        // showing it would be included.
        QVERIFY(QTest::qWaitForWindowExposed(m_f1));
        QCOMPARE(itemViews(), 0);

        m_f1->SSTab1->setCurrentIndex(1);
        for (const char* name : {"Combo1", "Combo2"}) {
            auto* list = m_f1->Converter1->findChild<QComboBox*>(QString::fromLatin1(name));
            QVERIFY2(list, name);
            QVERIFY(list->isVisible());
            QVERIFY(list->isEditable());
            QVERIFY(list->count() > 0);
            // The lists are filled, yet their edit fields show this prompt until something is
            // chosen.
            QCOMPARE(list->currentText(), QStringLiteral("Select..."));
        }
        auto* amount = m_f1->Converter1->findChild<QLineEdit*>(QStringLiteral("Textchiffre"));
        QVERIFY(amount && amount->isVisible());
        QCOMPARE(amount->text(), QStringLiteral("1"));
    }

    void pages_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<bool>("hasButtons");
        QTest::newRow("Calculator") << 0 << "Calculator"
                                    << "TrelkPro1" << QByteArray("Trelk::TrelkPro") << false;
        QTest::newRow("Converter Pro") << 1 << "Converter Pro"
                                       << "Converter1" << QByteArray("Trelk::Converter") << false;
        QTest::newRow("Option") << 2 << "Option"
                                << "Option1" << QByteArray("Trelk::Option") << true;
    }

    // Checks one page at a time: its caption, the panel created from the library, its logo and
    // whether the buttons are visible.
    void pages()
    {
        QFETCH(int, page);
        QFETCH(QString, caption);
        QFETCH(QString, panel);
        QFETCH(QByteArray, className);
        QFETCH(bool, hasButtons);
        startHost();
        QCOMPARE(m_f1->SSTab1->tabText(page), caption);
        m_f1->SSTab1->setCurrentIndex(page);
        QWidget* pageWidget = m_f1->SSTab1->widget(page);
        QVERIFY(pageWidget->isVisible());

        auto* created = pageWidget->findChild<QWidget*>(panel);
        QVERIFY(created);
        // The class name comes from the panel's meta-object, so the test can tell the classes
        // apart without including their headers.
        QCOMPARE(created->metaObject()->className(), className);
        QVERIFY(created->isVisible());

        // Each page shows its own logo only.
        const int logoForPage[] = {2, 1, 0};
        // The logos are numbered against the order of the pages: page 0 shows Image1[2] and page 2
        // shows Image1[0]. isVisible() is false for a widget on a hidden page, so the other two
        // count as hidden.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(m_f1->Image1[i]->isVisible(), logoForPage[i] == page);
        QCOMPARE(m_f1->Image1[logoForPage[page]]->pixmap().size(), QSize(140, 46));

        const QList<QPushButton*> buttons{m_f1->CAbout, m_f1->Cread, m_f1->CSite, m_f1->Cmn};
        for (QPushButton* button : buttons)
            QCOMPARE(button->isVisible(), hasButtons);
        if (hasButtons) {
            QCOMPARE(m_f1->CAbout->text(), QStringLiteral("About.."));
            QCOMPARE(m_f1->Cread->text(), QStringLiteral("ReadMe"));
            QCOMPARE(m_f1->CSite->text(), QStringLiteral("Sorvane home page"));
            QCOMPARE(m_f1->Cmn->text(), QStringLiteral("Check Money value"));
        }
    }

    // Only the exact capital letters A to G select a language. The last four rows, a small letter,
    // two letters, an empty value and no file, all end in Italian. French and Japanese have their
    // own read-me, and the other languages share the English one.
    void languageFromDisk_data()
    {
        QTest::addColumn<QByteArray>("tessel");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("document");
        QTest::addColumn<int>("aboutParts");
        QTest::addColumn<QString>("aboutWord");

        QTest::newRow("A") << QByteArray("[Langue]\nValue=A\n") << "Sorvane 1 Francais"
                           << "Sorvane.pdf" << 2 << "calculatrice";
        QTest::newRow("B") << QByteArray("[Langue]\nValue=B\n") << "Sorvane 1 English"
                           << "SorvaneEn.pdf" << 2 << "calculator";
        QTest::newRow("C") << QByteArray("[Langue]\nValue=C\n") << "Sorvane 1 Deutsch"
                           << "SorvaneEn.pdf" << 2 << "Rechner";
        QTest::newRow("D") << QByteArray("[Langue]\nValue=D\n") << "Sorvane 1 Espanol"
                           << "SorvaneEn.pdf" << 2 << "calculadora";
        QTest::newRow("E") << QByteArray("[Langue]\nValue=E\n") << "Sorvane 1 Italiano"
                           << "SorvaneEn.pdf" << 2 << "calcolatrice";
        QTest::newRow("F") << QByteArray("[Langue]\nValue=F\n") << "Sorvane 1 Português"
                           << "SorvaneEn.pdf" << 2 << "calculadora";
        QTest::newRow("G") << QByteArray("[Langue]\nValue=G\n") << "Sorvane 1 Nihongo (Japanese)"
                           << "SorvaneJa.pdf" << 3 << "複製";
        QTest::newRow("lower-case a") << QByteArray("[Langue]\nValue=a\n") << "Sorvane 1 Italiano"
                                      << "SorvaneEn.pdf" << 2 << "calcolatrice";
        QTest::newRow("two letters") << QByteArray("[Langue]\nValue=AB\n") << "Sorvane 1 Italiano"
                                     << "SorvaneEn.pdf" << 2 << "calcolatrice";
        QTest::newRow("empty value") << QByteArray("[Langue]\nValue=\n") << "Sorvane 1 Italiano"
                                     << "SorvaneEn.pdf" << 2 << "calcolatrice";
        // An empty array means that the file is removed, which differs from the row above, where
        // the file exists and its value is empty.
        QTest::newRow("no file") << QByteArray() << "Sorvane 1 Italiano"
                                 << "SorvaneEn.pdf" << 2 << "calcolatrice";
    }

    // Starts in Italian, then the stored letter changes on disk while the program runs.
    void languageFromDisk()
    {
        QFETCH(QByteArray, tessel);
        QFETCH(QString, caption);
        QFETCH(QString, document);
        QFETCH(int, aboutParts);
        QFETCH(QString, aboutWord);

        // Starting with a known language shows that the change is picked up while running. In the
        // rows that expect Italian, the caption stays as it was.
        writeLetter(QStringLiteral("E"));
        startHost();
        QCOMPARE(m_f1->windowTitle(), QStringLiteral("Sorvane 1 Italiano"));

        if (tessel.isEmpty())
            QVERIFY(QFile::remove(path(QStringLiteral("Tessel.ini"))));
        else
            writeTessel(tessel);
        waitForTicks(1);

        QCOMPARE(m_f1->windowTitle(), caption);
        QCOMPARE(Plumo::State().ReadMePath, path(document));
        Fabout* about = Fabout::Loaded();
        QVERIFY(about);
        QVERIFY(!about->isVisible());
        const QString text = about->Label1->text();
        // The About text is made of parts joined by CR LF: two in most languages, three in
        // Japanese.
        QCOMPARE(text.split(QStringLiteral("\r\n")).size(), aboutParts);
        QVERIFY2(text.contains(aboutWord), qPrintable(text));
        // The word is English in every row, so part of the text does not follow the language.
        QVERIFY(text.contains(QStringLiteral("warranty")));
        // Neither depends on the language.
        QCOMPARE(about->windowTitle(), QStringLiteral("Sorvane   About...."));
        QCOMPARE(about->Label3->text(), QStringLiteral("version RK0411A1"));
    }

    // Follows one box through its life: it is shown, hidden and shown again, but not created anew,
    // so the pointer taken at the start stays good throughout.
    void aboutBox()
    {
        writeLetter(QStringLiteral("B"));
        startHost();
        Fabout* about = Fabout::Loaded();
        QVERIFY(about);

        QTest::mouseClick(m_f1->CAbout, Qt::LeftButton);
        QVERIFY(about->isVisible());
        // The main window stays usable beside the box, which the second click on its button below
        // relies on.
        QVERIFY(!about->isModal());
        QVERIFY(!(about->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(about->windowFlags() & Qt::WindowMaximizeButtonHint));
        // 7980 / 15 by 3615 / 15 is 532 by 241 pixels.
        QCOMPARE(about->size(), QSize(7980 / 15, 3615 / 15));
        QCOMPARE(about->Image1->pixmap().size(), QSize(194, 174));
        QCOMPARE(about->Image2->pixmap().size(), QSize(140, 46));
        QCOMPARE(about->Shape1->color(), QColor(128, 128, 128));
        QCOMPARE(about->Label2->text(), QStringLiteral("OK"));
        // The OK label's large face, opened when the box is first shown.
        QCOMPARE(about->Label2->font().pointSizeF(), 13.5);
        QVERIFY(about->Label2->font().bold());
        QVERIFY(!about->C->isVisible());

        // A second click shows the same box; no second one opens.
        QTest::mouseClick(m_f1->CAbout, Qt::LeftButton);
        QCOMPARE(Fabout::Loaded(), about);
        QCOMPARE(m_f1->findChildren<Fabout*>().size(), 1);

        // The text follows the stored language while the box is visible.
        writeLetter(QStringLiteral("C"));
        // The file is read again on the timer's tick, so the new text is not there directly after
        // the write.
        waitForTicks(1);
        QVERIFY(about->Label1->text().contains(QStringLiteral("Rechner")));
        QCOMPARE(m_f1->windowTitle(), QStringLiteral("Sorvane 1 Deutsch"));

        // The OK label hides the box, which stays loaded.
        QTest::mouseClick(about->Label2, Qt::LeftButton);
        QVERIFY(!about->isVisible());
        QCOMPARE(Fabout::Loaded(), about);
        QTest::mouseClick(m_f1->CAbout, Qt::LeftButton);
        QVERIFY(about->isVisible());
        // Escape hides the box just as its OK label does; it stays loaded.
        QTest::keyClick(about, Qt::Key_Escape);
        QVERIFY(!about->isVisible());
        QCOMPARE(Fabout::Loaded(), about);
    }

    // The box has two focus stops, so the number of Tab presses picks the control. Return and
    // Space act on the focused control, whereas Escape closes the box from either.
    void aboutBoxKeys_data()
    {
        QTest::addColumn<int>("tabs"); // Tab presses after the box opens
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("opensHomePage");
        // The keypad's Enter key arrives with this modifier set, so the row sends it too; a
        // handler that accepts no modifiers would miss the key.
        const int keypad = Qt::KeypadModifier;
        QTest::newRow("OK, Return") << 0 << int(Qt::Key_Return) << 0 << true << false;
        QTest::newRow("OK, keypad Enter") << 0 << int(Qt::Key_Enter) << keypad << true << false;
        QTest::newRow("OK, Space") << 0 << int(Qt::Key_Space) << 0 << true << false;
        QTest::newRow("OK, Escape") << 0 << int(Qt::Key_Escape) << 0 << true << false;
        QTest::newRow("logo, Return") << 1 << int(Qt::Key_Return) << 0 << false << true;
        QTest::newRow("logo, Space") << 1 << int(Qt::Key_Space) << 0 << false << true;
        QTest::newRow("logo, Escape") << 1 << int(Qt::Key_Escape) << 0 << true << false;
        QTest::newRow("OK again, Return") << 2 << int(Qt::Key_Return) << 0 << true << false;
    }

    // The box opens with the focus on its OK; Tab goes to the publisher's logo and back.
    void aboutBoxKeys()
    {
        QFETCH(int, tabs);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, closes);
        QFETCH(bool, opensHomePage);
        writeLetter(QStringLiteral("B"));
        startHost();
        Fabout* about = showAboutBox();
        QVERIFY(about);
        // The focus may settle a little after the window becomes active, so this waits instead of
        // checking once.
        QTRY_COMPARE(QApplication::focusWidget(), about->Label2);
        // The focused widget is looked up again for each press, because the press before has moved
        // the focus.
        for (int i = 0; i < tabs; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // An even number of presses ends on OK and an odd one on the logo: 0 and 2 give Label2, 1
        // gives Image1.
        QCOMPARE(QApplication::focusWidget(),
                 tabs % 2 ? static_cast<QWidget*>(about->Image1) : about->Label2);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                        Qt::KeyboardModifiers(modifiers));
        QCOMPARE(about->isVisible(), !closes);
        const QUrl homePage(QStringLiteral(PLUMO_PUBLISHER_URL "/Norvik/"));
        // Comparing the whole list also catches an address opened twice, or one opened by a key
        // that should only close the box.
        QCOMPARE(m_dialogs.openedUrls, opensHomePage ? QList<QUrl>{homePage} : QList<QUrl>{});
    }

    void aboutBoxForScreenReaders_data()
    {
        QTest::addColumn<bool>("logo");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("opensHomePage");
        QTest::newRow("OK") << false << int(QAccessible::Button) << "OK" << true << false;
        QTest::newRow("publisher's logo")
            << true << int(QAccessible::Link) << "Norvik home page" << false << true;
    }

    // Uses the two controls only through the accessibility interface, as assistive software does:
    // they need a role, a name and a press action that does the same as a click.
    void aboutBoxForScreenReaders()
    {
        QFETCH(bool, logo);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(bool, closes);
        QFETCH(bool, opensHomePage);
        writeLetter(QStringLiteral("B"));
        startHost();
        Fabout* about = showAboutBox();
        QVERIFY(about);
        QWidget* control = logo ? static_cast<QWidget*>(about->Image1) : about->Label2;
        // The interface belongs to Qt's accessibility cache and must not be deleted here.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::Role(role));
        QCOMPARE(accessible->text(QAccessible::Name), name);
        QVERIFY(accessible->state().focusable);
        const QUrl homePage(QStringLiteral(PLUMO_PUBLISHER_URL "/Norvik/"));
        // The logo alone has its address as description, so that a reader can tell where the link
        // leads.
        if (logo)
            QCOMPARE(accessible->text(QAccessible::Description), homePage.toString());

        QAccessibleActionInterface* actions = accessible->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::setFocusAction());
        QTRY_COMPARE(QApplication::focusWidget(), control);
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(about->isVisible(), !closes);
        QCOMPARE(m_dialogs.openedUrls, opensHomePage ? QList<QUrl>{homePage} : QList<QUrl>{});
    }

    // Closing the box differs from hiding it with OK: it is unloaded and destroyed, and the main
    // window's next tick loads a new one, hidden and already in the stored language.
    void aboutBoxClosedIsLoadedAgainHidden()
    {
        writeLetter(QStringLiteral("G"));
        startHost();
        QTest::mouseClick(m_f1->CAbout, Qt::LeftButton);
        // A QPointer turns null when its object is destroyed, which makes the deletion visible to
        // the test.
        QPointer<Fabout> closed = Fabout::Loaded();
        QVERIFY(closed->close());
        QVERIFY(!Fabout::Loaded());
        // The box is no longer the loaded one as soon as it closes, but the object itself may be
        // deleted later from the event loop, hence the wait.
        QTRY_VERIFY(!closed);

        waitForTicks(1);
        Fabout* reloaded = Fabout::Loaded();
        QVERIFY(reloaded);
        QVERIFY(!reloaded->isVisible());
        QVERIFY(reloaded->Label1->text().contains(QStringLiteral("複製")));
        QCOMPARE(reloaded->windowTitle(), QStringLiteral("Sorvane   About...."));
    }

    // The rows are built after initTestCase(), so the fixture's folder already exists when path()
    // is called for the documents.
    void links_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QUrl>("target");
        const QString site = QStringLiteral(PLUMO_PUBLISHER_URL);
        QTest::newRow("home page button") << "B"
                                          << "CSite" << QUrl(site + QStringLiteral("/Norvik/"));
        QTest::newRow("About box logo") << "B"
                                        << "Image1" << QUrl(site + QStringLiteral("/Norvik/"));
        QTest::newRow("rates file")
            << "B"
            << "Cmn" << QUrl(site + QStringLiteral("/Download/sorvane/money.ini"));
        QTest::newRow("read-me French")
            << "A"
            << "Cread" << QUrl::fromLocalFile(path(QStringLiteral("Sorvane.pdf")));
        QTest::newRow("read-me German")
            << "C"
            << "Cread" << QUrl::fromLocalFile(path(QStringLiteral("SorvaneEn.pdf")));
        QTest::newRow("read-me Japanese")
            << "G"
            << "Cread" << QUrl::fromLocalFile(path(QStringLiteral("SorvaneJa.pdf")));
    }

    void links()
    {
        QFETCH(QString, letter);
        QFETCH(QString, control);
        QFETCH(QUrl, target);
        // All three documents exist, though empty, so choosing the wrong one shows up as a wrong
        // address and not as a message about a missing document.
        for (const char* name : {"Sorvane.pdf", "SorvaneEn.pdf", "SorvaneJa.pdf"}) {
            QFile document(path(QString::fromLatin1(name)));
            QVERIFY(document.open(QIODevice::WriteOnly));
        }
        writeLetter(letter);
        startHost();
        // The calculator panel has a key named Cmn too: look on the "Option" page only.
        QWidget* widget = control == QStringLiteral("Image1")
                              ? static_cast<QWidget*>(Fabout::Loaded()->Image1)
                              : m_f1->SSTab1->widget(2)->findChild<QPushButton*>(
                                    control, Qt::FindDirectChildrenOnly);
        QVERIFY(widget);
        // The logo sits in the About box, which is loaded hidden and has to be shown before it can
        // be clicked.
        if (control == QStringLiteral("Image1"))
            QTest::mouseClick(m_f1->CAbout, Qt::LeftButton);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        // The list must hold the target and nothing else; the message list below must be empty.
        QCOMPARE(m_dialogs.openedUrls, QList<QUrl>{target});
        QCOMPARE(m_dialogs.messages(), QStringList());
        QVERIFY(QFileInfo::exists(path(QStringLiteral("Tessel.ini"))));
    }

    // The button must open the document for the language stored now, not the one read at start.
    // The wait gives the window a tick to take over the new letter.
    void readMeFollowsLanguageChange()
    {
        for (const char* name : {"Sorvane.pdf", "SorvaneJa.pdf"}) {
            QFile document(path(QString::fromLatin1(name)));
            QVERIFY(document.open(QIODevice::WriteOnly));
        }
        writeLetter(QStringLiteral("A"));
        startHost();
        writeLetter(QStringLiteral("G"));
        waitForTicks(1);
        QTest::mouseClick(m_f1->Cread, Qt::LeftButton);
        QCOMPARE(m_dialogs.openedUrls,
                 QList<QUrl>{QUrl::fromLocalFile(path(QStringLiteral("SorvaneJa.pdf")))});
    }

    // `opened` counts the attempts to open a document: none when the language or the file is
    // missing, because that is found out first, and one when the attempt itself fails.
    void readMeMessages_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<bool>("documentExists");
        QTest::addColumn<bool>("openerSucceeds");
        QTest::addColumn<int>("opened");
        QTest::addColumn<QString>("says");
        // An empty letter means that Tessel.ini is not written at all.
        QTest::newRow("no language yet") << "" << true << true << 0 << "\"Option\" page";
        QTest::newRow("document missing") << "B" << false << true << 0 << "SorvaneEn.pdf";
        QTest::newRow("no application") << "B" << true << false << 1 << "No application";
        // Messages speak the stored language.
        QTest::newRow("document missing, Spanish")
            << "D" << false << true << 0 << "Falta el documento Léame";
        QTest::newRow("no application, German") << "C" << true << false << 1 << "Keine Anwendung";
    }

    void readMeMessages()
    {
        QFETCH(QString, letter);
        QFETCH(bool, documentExists);
        QFETCH(bool, openerSucceeds);
        QFETCH(int, opened);
        QFETCH(QString, says);
        // init() removes only Tessel.ini, so a document left by an earlier row or by links() would
        // still be here and spoil the "missing" rows.
        QFile::remove(path(QStringLiteral("SorvaneEn.pdf")));
        if (documentExists) {
            QFile document(path(QStringLiteral("SorvaneEn.pdf")));
            QVERIFY(document.open(QIODevice::WriteOnly));
        }
        if (!letter.isEmpty())
            writeLetter(letter);
        m_dialogs.setOpenUrlSucceeds(openerSucceeds);
        startHost();
        QTest::mouseClick(m_f1->Cread, Qt::LeftButton);
        QCOMPARE(m_dialogs.openedUrls.size(), opened);
        // Exactly one message per click, whichever step failed.
        QCOMPARE(m_dialogs.messages().size(), 1);
        QVERIFY2(m_dialogs.messages()[0].contains(says), qPrintable(m_dialogs.messages()[0]));
        // The product's name is the title in every language.
        QCOMPARE(m_dialogs.shown[0].title, QStringLiteral("Sorvane"));
        // The window goes on checking the language after the message.
        QVERIFY(m_f1->Timer1->isActive());
    }

    // The system's message, over the main window: it holds nothing up, and closing the
    // main window ends the program at once.
    void closingWithMessageOpen()
    {
        // Takes the fake away so that a real message box opens; init() puts the fake back for the
        // next test.
        Trelk::SetDialogsForTesting(nullptr);
        startHost();
        QTest::mouseClick(m_f1->Cread, Qt::LeftButton);
        // Closing the main window may delete the box, and the QPointer then turns null instead of
        // dangling.
        QPointer<QMessageBox> box = m_f1->findChild<QMessageBox*>();
        QVERIFY(box);
        QVERIFY(box->isVisible());
        QVERIFY2(box->text().contains(QStringLiteral("\"Option\" page")), qPrintable(box->text()));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);

        QTabBar* tabs = m_f1->SSTab1->tabBar();
        // A real click on a tab, rather than setCurrentIndex(), shows that input still reaches the
        // main window under the message.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        QCOMPARE(m_f1->SSTab1->currentIndex(), 0);

        // As the window manager asks for it, which a modal message would block.
        QSignalSpy unloaded(m_f1, &F1::unloaded);
        // Closing through the QWindow takes the path of a request from the window system;
        // QWidget::close() would not meet a modal block.
        QVERIFY(m_f1->windowHandle()->close());
        QCOMPARE(unloaded.size(), 1);
        QVERIFY(!m_f1->isVisible());
        // Either outcome is accepted: the box has been deleted or it is merely hidden.
        QVERIFY(!box || !box->isVisible());
    }

    // Each row gives the program folder a different library: none, a text file under the library's
    // name, or the fake, which knows the calculator class only and so leaves two panels to fail.
    void panelLibraryProblems_data()
    {
        QTest::addColumn<QString>("libraryFrom"); // "", "garbage" or "fake"
        QTest::addColumn<QStringList>("failedPanels");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no library")
            << "" << QStringList{"TrelkPro1", "Converter1", "Option1"} << "does not exist";
        QTest::newRow("not a library")
            << "garbage" << QStringList{"TrelkPro1", "Converter1", "Option1"}
            << "could not be loaded";
        QTest::newRow("unknown classes")
            << "fake" << QStringList{"Converter1", "Option1"} << "does not provide this class";
    }

    void panelLibraryProblems()
    {
        QFETCH(QString, libraryFrom);
        QFETCH(QStringList, failedPanels);
        QFETCH(QString, reason);
        QTemporaryDir other;
        QVERIFY(other.isValid());
        const QString library = other.filePath(QStringLiteral("libTrelk.so"));
        if (libraryFrom == QStringLiteral("garbage")) {
            QFile file(library);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a shared object\n");
        } else if (libraryFrom == QStringLiteral("fake")) {
            QVERIFY(QFile::copy(QStringLiteral(FAKE_TRELK_LIBRARY), library));
        }
        // Set before the host starts, because the panels are created from the library in this
        // folder.
        Trelk::SetProgramFolderForTesting(other.path());
        startHost();

        const QStringList classes{"Trelk.TrelkPro", "Trelk.Converter", "Trelk.Option"};
        const QStringList names{"TrelkPro1", "Converter1", "Option1"};
        for (int i = 0; i < 3; ++i) {
            // A panel that cannot be created is replaced by a label with the panel's name plus
            // "Message", such as "Converter1Message". It names the class and the reason.
            auto* shown = m_f1->SSTab1->widget(i)->findChild<QLabel*>(names[i] + "Message");
            if (failedPanels.contains(names[i])) {
                QVERIFY(shown);
                QVERIFY2(shown->text().contains(classes[i]), qPrintable(shown->text()));
                QVERIFY2(shown->text().contains(reason), qPrintable(shown->text()));
            } else {
                // A panel that loaded has no such label and is found under its own name.
                QVERIFY(!shown);
                QVERIFY(m_f1->SSTab1->widget(i)->findChild<QWidget*>(names[i]));
            }
        }
        // The rest of the window works.
        QTest::mouseClick(m_f1->CAbout, Qt::LeftButton);
        QVERIFY(Fabout::Loaded()->isVisible());
        QTest::mouseClick(m_f1->CSite, Qt::LeftButton);
        QCOMPARE(m_dialogs.openedUrls.size(), 1);
        m_f1 = nullptr;
        // Stopped here and not left to cleanup(), because `other` and the library in it are
        // removed when this function returns, before cleanup() runs.
        m_host.stop();
    }

    void closingMainWindowEndsProgram()
    {
        writeLetter(QStringLiteral("B"));
        startHost();
        QTest::mouseClick(m_f1->CAbout, Qt::LeftButton);
        // The spy records signals only from its creation on, so it has to exist before the window
        // is closed.
        QSignalSpy unloaded(m_f1, &F1::unloaded);
        QVERIFY(m_f1->close());
        QCOMPARE(unloaded.size(), 1);
        // Closing the main window hides the About box too, but it is still loaded at this point.
        QVERIFY(!Fabout::Loaded()->isVisible());
        QVERIFY(!m_f1->Timer1->isActive());
    }
};

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestHost)
#include "TestHost.moc"
