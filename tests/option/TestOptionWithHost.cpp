#include "host/F1.h"
#include "tests/support/HostFixture.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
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
    std::unique_ptr<PlumoTest::HostFixture> m_host;
};

void TestOptionWithHost::init()
{
    m_host = std::make_unique<PlumoTest::HostFixture>('B');
    QVERIFY(m_host->isReady());
}

void TestOptionWithHost::cleanup()
{
    m_host->stop();
    PLUMO_VERIFY_NO_MODAL(m_host->watchdog());
    m_host.reset();
}

void TestOptionWithHost::languageSavedOnThePanelReachesTheHost()
{
    Plumo::F1* f1 = m_host->start();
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
    QFile tessel(m_host->folder().filePath(QStringLiteral("Tessel.ini")));
    QVERIFY(tessel.open(QIODevice::ReadOnly));
    QVERIFY(tessel.readAll().contains("Value=C"));
    tessel.close();
}

QTEST_MAIN(TestOptionWithHost)
#include "TestOptionWithHost.moc"
