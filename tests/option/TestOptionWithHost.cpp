#include "host/F1.h"
#include "host/Fabout.h"
#include "host/Language.h"
#include "tests/support/ModalWatchdog.h"
#include "tests/support/TemporaryProgramFolder.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

// The host with the real libTrelk.so, copied into a temporary program folder so that the
// library and the host share its settings files, as they do once installed.
class TestOptionWithHost : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void languageSavedOnThePanelReachesTheHost();

private:
    std::unique_ptr<PlumoTest::TemporaryProgramFolder> m_dir;
    PlumoTest::ModalWatchdog m_watchdog;
};

void TestOptionWithHost::init()
{
    m_dir = std::make_unique<PlumoTest::TemporaryProgramFolder>();
    QVERIFY(m_dir->isValid());
    QVERIFY(m_dir->addLibrary(QStringLiteral(TRELK_LIBRARY_FILE)));
    Plumo::ResetHostStateForTesting();
    m_watchdog.reset();
}

void TestOptionWithHost::cleanup()
{
    Plumo::ResetHostStateForTesting();
    m_dir.reset();
    PLUMO_VERIFY_NO_MODAL(m_watchdog);
}

void TestOptionWithHost::languageSavedOnThePanelReachesTheHost()
{
    QVERIFY(m_dir->setLanguage('B'));

    auto f1 = std::make_unique<Plumo::F1>();
    f1->show();
    Plumo::Fabout::Load();
    QCOMPARE(f1->windowTitle(), QStringLiteral("Sorvane 1 English"));

    QWidget* option = f1->Option1;
    QVERIFY(option);
    auto* deutsh = option->findChild<QRadioButton*>(QStringLiteral("OLang(2)"));
    auto* save = option->findChild<QPushButton*>(QStringLiteral("Command1(0)"));
    QVERIFY2(deutsh && save, "the settings panel was not created");
    QCOMPARE(deutsh->text(), QStringLiteral("Deutsh"));

    QTest::mouseClick(deutsh, Qt::LeftButton, {}, QPoint(6, deutsh->height() / 2));
    QVERIFY(deutsh->isChecked());
    QCOMPARE(f1->windowTitle(), QStringLiteral("Sorvane 1 English")); // not stored yet
    QTest::mouseClick(save, Qt::LeftButton);

    // The host's one-second timer picks the stored letter up.
    QTRY_COMPARE(f1->windowTitle(), QStringLiteral("Sorvane 1 Deutsch"));
    QFile tessel(m_dir->filePath(QStringLiteral("Tessel.ini")));
    QVERIFY(tessel.open(QIODevice::ReadOnly));
    QVERIFY(tessel.readAll().contains("Value=C"));
    tessel.close();

    f1->close();
    f1.reset();
}

QTEST_MAIN(TestOptionWithHost)
#include "TestOptionWithHost.moc"
