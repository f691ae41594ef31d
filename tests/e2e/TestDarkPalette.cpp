#include "host/F1.h"
#include "host/Fabout.h"
#include "host/RoundedShape.h"
#include "tests/support/DarkPalette.h"
#include "tests/support/HostFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <memory>

// The main window and the About box with the real libTrelk.so under Fusion with a dark
// palette: a control that keeps a colour of its own against the theme must keep its text
// (and a drawn key's picture) readable on it.
class TestDarkPalette : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void textIsReadableOnFixedBackgrounds_data();
    void textIsReadableOnFixedBackgrounds();

private:
    std::unique_ptr<PlumoTest::HostFixture> m_host;
    Plumo::F1* m_f1 = nullptr;
};

namespace {

double luminance(const QColor& c)
{
    auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Contrast wanted for text: 4.5:1, or 3:1 for large bold text (the About box's OK).
double wantedFor(const QWidget* w)
{
    const QFont& f = w->font();
    return f.bold() && f.pointSizeF() >= 13.5 ? 3.0 : 4.5;
}

// What shows behind a widget that does not paint its own background: a shape drawn
// under it by a sibling, else its own Window colour (which it shares with its parent).
QColor backdropOf(const QWidget* w)
{
    if (!w->autoFillBackground() && w->parentWidget()) {
        for (const auto* shape : w->parentWidget()->findChildren<const Plumo::RoundedShape*>(
                 Qt::FindDirectChildrenOnly)) {
            if (shape != w && shape->geometry().contains(w->geometry().center()))
                return shape->color();
        }
    }
    return w->palette().color(QPalette::Window);
}

// The strongest contrast between the key's colour and a clearly visible pixel of its
// picture: a picture that is all one dark ink vanishes on a dark key.
double iconContrast(const QAbstractButton* button)
{
    const QColor keyColour = button->palette().color(QPalette::Button);
    const QImage image = button->icon().pixmap(button->iconSize()).toImage();
    double best = 1.0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() >= 200)
                best = std::max(best, contrast(pixel, keyColour));
        }
    }
    return best;
}

} // namespace

void TestDarkPalette::initTestCase()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(PlumoTest::darkPalette());
}

void TestDarkPalette::init()
{
    m_host = std::make_unique<PlumoTest::HostFixture>();
    QVERIFY(m_host->isReady());
    m_f1 = m_host->start();
    QVERIFY(QTest::qWaitForWindowExposed(m_f1));
}

void TestDarkPalette::cleanup()
{
    m_f1 = nullptr;
    m_host->stop();
    PLUMO_VERIFY_NO_MODAL(m_host->watchdog());
    m_host.reset();
}

void TestDarkPalette::textIsReadableOnFixedBackgrounds_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("holderName");
    QTest::addColumn<QStringList>("fixed");

    // "fixed" names the controls known to keep colours of their own, so that the sweep
    // below is seen to reach them.
    QTest::newRow("Calculator") << 0 << QStringLiteral("TrelkPro1")
                                << QStringList{QStringLiteral("Text2"),
                                               QStringLiteral("Textchiffre"),
                                               QStringLiteral("cmdoperation(4)")};
    QTest::newRow("Converter Pro") << 1 << QStringLiteral("Converter1") << QStringList{};
    QTest::newRow("Option") << 2 << QStringLiteral("Option1") << QStringList{};
    QTest::newRow("main window") << 0 << QStringLiteral("F1") << QStringList{};
    QTest::newRow("About box") << 2 << QStringLiteral("Fabout")
                               << QStringList{QStringLiteral("Fabout"), QStringLiteral("Label1"),
                                              QStringLiteral("Label2"), QStringLiteral("Label3")};
}

void TestDarkPalette::textIsReadableOnFixedBackgrounds()
{
    QFETCH(int, page);
    QFETCH(QString, holderName);
    QFETCH(QStringList, fixed);

    auto* tabs = m_f1->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    QVERIFY(tabs);
    tabs->setCurrentIndex(page);
    QWidget* holder = m_f1;
    if (holderName == QLatin1String("Fabout")) {
        holder = &Plumo::Fabout::Load();
        holder->show();
        QVERIFY(QTest::qWaitForWindowExposed(holder));
    } else if (holderName != QLatin1String("F1")) {
        holder = m_f1->findChild<QWidget*>(holderName);
    }
    QVERIFY2(holder, qPrintable(holderName));

    const QPalette theme = QApplication::palette();
    const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[] = {
        {QPalette::Window, QPalette::WindowText},
        {QPalette::Base, QPalette::Text},
        {QPalette::Button, QPalette::ButtonText}};
    QStringList seen, faults;
    QList<QWidget*> widgets = holder->findChildren<QWidget*>();
    widgets.prepend(holder);
    for (QWidget* w : widgets) {
        if (!w->isVisible())
            continue;
        const QString name = w->objectName().isEmpty()
                                 ? QString::fromLatin1(w->metaObject()->className())
                                 : w->objectName();
        for (const auto& [background, text] : pairs) {
            if (w->palette().color(background) == theme.color(background))
                continue;
            seen << name;
            const QColor behind =
                background == QPalette::Window ? backdropOf(w) : w->palette().color(background);
            const double ratio = contrast(behind, w->palette().color(text));
            if (ratio < wantedFor(w)) {
                faults << QStringLiteral("%1: %2 on %3 (%4:1)")
                              .arg(name, w->palette().color(text).name(), behind.name())
                              .arg(ratio, 0, 'f', 2);
            }
        }
        auto* button = qobject_cast<QAbstractButton*>(w);
        if (button && !button->icon().isNull() && iconContrast(button) < 3.0)
            faults << name + QStringLiteral(": its picture fades into the key");
    }
    for (const QString& name : fixed)
        QVERIFY2(seen.contains(name), qPrintable(name + QStringLiteral(" keeps no colour")));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; ")));
}

QTEST_MAIN(TestDarkPalette)
#include "TestDarkPalette.moc"
