// The keyboard focus can be seen: each kind of control that takes the focus on Plumo's pages
// shows, once it has it, an indicator of at least 3:1 contrast against how it looked without
// it, in a light and in a dark palette.
#include "tests/support/DarkPalette.h"
#include "widgets/FocusStyle.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOptionFocusRect>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>
#include <array>
#include <functional>
#include <memory>

using Trelk::ContrastRatio;

namespace {

// How many pixels that the focus changed stand at least 3:1 against `background`, the
// colour around the control: those make the indicator.
int indicatorPixels(const QImage& before, const QImage& after, const QColor& background)
{
    int count = 0;
    for (int y = 0; y < std::min(before.height(), after.height()); ++y)
        for (int x = 0; x < std::min(before.width(), after.width()); ++x) {
            const QColor now = after.pixelColor(x, y);
            if (now != before.pixelColor(x, y) && ContrastRatio(now, background) >= 3.0)
                ++count;
        }
    return count;
}

// A line edit whose style option the test can take, to draw its panel alone.
class PanelBox : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;
    QStyleOptionFrame panelOption() const
    {
        QStyleOptionFrame option;
        initStyleOption(&option);
        return option;
    }
};

} // namespace

class TestFocusStyle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QApplication::setStyle(
            new Trelk::FocusStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    }

    // A group box's frame is Fusion's own picture, drawn without loading every image format
    // plugin to find out what reads it. Runs first: nothing before it may load them.
    void groupBoxFrameLoadsNoImagePlugin()
    {
        auto draw = [](QStyle* style) {
            QGroupBox box(QStringLiteral("Money"));
            box.setStyle(style);
            box.resize(160, 90);
            QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            box.render(&image);
            return image;
        };
        const QImage ours = draw(QApplication::style());
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        QVERIFY2(!maps.readAll().contains("/imageformats/"), "an image format plugin was loaded");
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        QCOMPARE(ours, draw(fusion.get()));
    }

    // A line edit's panel is Fusion's to the pixel, in each state, in light and dark
    // palettes and at twice the scale; only a focused box's outermost ring differs: the
    // focus outline is drawn over it.
    void lineEditPanelIsFusions_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("ratio");
        for (const int ratio : {1, 2})
            for (const bool dark : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("%1, x%2")
                                             .arg(QLatin1String(dark ? "dark" : "light"))
                                             .arg(ratio)))
                    << dark << ratio;
    }

    void lineEditPanelIsFusions()
    {
        QFETCH(bool, dark);
        QFETCH(int, ratio);
        QPalette palette =
            dark ? PlumoTest::darkPalette() : QApplication::style()->standardPalette();
        // A disabled box that looks unlike an enabled one, as under many desktop themes.
        palette.setColor(QPalette::Disabled, QPalette::Base, palette.color(QPalette::Window));
        PanelBox box;
        box.setPalette(palette);
        box.resize(57, 19);
        enum State
        {
            Plain,
            Focused,
            Disabled,
            ReadOnly
        };
        auto optionFor = [&](State state) {
            box.setEnabled(state != Disabled);
            box.setReadOnly(state == ReadOnly);
            QStyleOptionFrame option = box.panelOption();
            if (state == Focused)
                option.state |= QStyle::State_HasFocus;
            return option;
        };
        auto place = [](int row) { return QPoint(3, 4 + 25 * row); };
        const std::array states{Plain, Focused, Disabled, ReadOnly};

        auto draw = [&](const QStyle& style) {
            QImage image(QSize(70, 104) * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(palette.color(QPalette::Window));
            QPainter painter(&image);
            for (const State state : states) {
                QStyleOptionFrame option = optionFor(state);
                option.rect = QRect(place(state), box.size());
                style.drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, &box);
            }
            return image;
        };
        const QImage ours = draw(*QApplication::style());
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        const QImage theirs = draw(*fusion);
        QRegion compared(QRect(QPoint(), ours.size()));
        // The outline: a one-pixel pen on the box's edge, which covers part of the next
        // device pixel on either side at twice the scale.
        const QRect ring(place(Focused) * ratio, box.size() * ratio);
        compared -= QRegion(ring.adjusted(-1, -1, 1, 1))
                        .subtracted(ring.adjusted(2 * ratio, 2 * ratio, -2 * ratio, -2 * ratio));
        for (const QRect& area : compared)
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    QVERIFY2(ours.pixel(x, y) == theirs.pixel(x, y),
                             qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
    }

    void focusCanBeSeen_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("dark");
        for (const bool dark : {false, true}) {
            const char* palette = dark ? ", dark" : ", light";
            for (const char* kind : {"radio button", "tab bar", "line edit", "text box",
                                     "grey text box", "read-only text box", "push button"})
                QTest::newRow(qPrintable(QString::fromLatin1(kind) + QLatin1String(palette)))
                    << QString::fromLatin1(kind) << dark;
        }
    }

    void focusCanBeSeen()
    {
        QFETCH(QString, kind);
        QFETCH(bool, dark);
        QApplication::setPalette(dark ? PlumoTest::darkPalette()
                                      : QApplication::style()->standardPalette());

        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* before = new QPushButton(QStringLiteral("Before"), &window);
        layout->addWidget(before);
        QWidget* control = nullptr;
        if (kind == u"radio button") {
            control = new QRadioButton(QStringLiteral("English"), &window);
        } else if (kind == u"tab bar") {
            auto* tabs = new QTabBar(&window);
            tabs->addTab(QStringLiteral("Calculator"));
            tabs->addTab(QStringLiteral("Option"));
            control = tabs;
        } else if (kind == u"line edit") {
            control = new QLineEdit(QStringLiteral("1.25"), &window);
        } else if (kind == u"push button") {
            control = new QPushButton(QStringLiteral("OK"), &window);
        } else {
            auto* box = new QPlainTextEdit(QStringLiteral("2+3=5"), &window);
            box->setFixedHeight(60);
            box->setTabChangesFocus(true);
            if (kind == u"grey text box") { // the calculator's entry line and tape
                QPalette palette = box->palette();
                palette.setColor(QPalette::Base, QColor(192, 192, 192));
                palette.setColor(QPalette::Text, Qt::black);
                box->setPalette(palette);
            }
            if (kind == u"read-only text box")
                box->setReadOnly(true);
            control = box;
        }
        layout->addWidget(control);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        before->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return before->hasFocus(); }));
        const QImage unfocused = control->grab().toImage();

        QTest::keyClick(&window, Qt::Key_Tab);
        QVERIFY(QTest::qWaitFor([&] { return control->hasFocus(); }));
        QApplication::processEvents();
        const QImage focused = control->grab().toImage();

        // At least half the way round the control.
        const int needed = control->width() + control->height();
        const int found =
            indicatorPixels(unfocused, focused, window.palette().color(QPalette::Window));
        if (qEnvironmentVariableIsSet("PLUMO_FOCUS_IMAGES")) {
            const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');
            unfocused.save(QStringLiteral("/tmp/focus-%1-before.png").arg(name));
            focused.save(QStringLiteral("/tmp/focus-%1-after.png").arg(name));
        }
        QVERIFY2(found >= needed,
                 qPrintable(
                     QStringLiteral("%1 pixels show the focus, %2 needed").arg(found).arg(needed)));
    }

    // The ring of a focused radio button or check box: every pixel of it stands at least 3:1
    // against the window, all the way round.
    void focusRingStandsOut_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void focusRingStandsOut()
    {
        QFETCH(bool, dark);
        const QPalette palette =
            dark ? PlumoTest::darkPalette() : QApplication::style()->standardPalette();
        const QColor window = palette.color(QPalette::Window);
        QImage image(60, 24, QImage::Format_RGB32);
        image.fill(window);
        QStyleOptionFocusRect ring;
        ring.palette = palette;
        ring.rect = QRect(4, 4, 50, 16);
        ring.state =
            QStyle::State_Enabled | QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
        QPainter painter(&image);
        QApplication::style()->drawPrimitive(QStyle::PE_FrameFocusRect, &ring, &painter);
        painter.end();
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel == window)
                    continue;
                ++drawn;
                QVERIFY2(ContrastRatio(pixel, window) >= 3.0,
                         qPrintable(QStringLiteral("%1 at %2,%3").arg(pixel.name()).arg(x).arg(y)));
            }
        QVERIFY(drawn >= 2 * (50 + 16) - 4);
    }

    void attentionMarkStandsOut_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("focused");
        for (const bool dark : {false, true})
            for (const bool focused : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("%1%2").arg(
                    dark ? QStringLiteral("dark") : QStringLiteral("light"),
                    focused ? QStringLiteral(", focused") : QString())))
                    << dark << focused;
    }

    // A marked box has an outline of its own all the way round, at 3:1 against the window
    // and the box; with the focus, the focus outline is still there around it.
    void attentionMarkStandsOut()
    {
        QFETCH(bool, dark);
        QFETCH(bool, focused);
        QApplication::setPalette(dark ? PlumoTest::darkPalette()
                                      : QApplication::style()->standardPalette());
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* before = new QPushButton(QStringLiteral("Before"), &window);
        auto* box = new QLineEdit(QStringLiteral("abc"), &window);
        layout->addWidget(before);
        layout->addWidget(box);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        if (focused) {
            box->setFocus();
            QVERIFY(QTest::qWaitFor([&] { return box->hasFocus(); }));
        } else {
            before->setFocus();
        }
        QApplication::processEvents();
        const QImage plain = box->grab().toImage();
        QVERIFY(!Trelk::HasAttentionMark(box));
        Trelk::SetAttentionMark(box, true);
        QVERIFY(Trelk::HasAttentionMark(box));
        const QImage marked = box->grab().toImage();

        const QPalette& palette = box->palette();
        const QColor mark = Trelk::AttentionColor(palette);
        QVERIFY(ContrastRatio(mark, palette.color(QPalette::Window)) >= 3.0);
        QVERIFY(ContrastRatio(mark, palette.color(QPalette::Base)) >= 3.0);
        // Two pixels wide, all the way round, inside the focus outline when there is one.
        int found = 0;
        for (int y = 0; y < marked.height(); ++y)
            for (int x = 0; x < marked.width(); ++x)
                if (marked.pixelColor(x, y) == mark)
                    ++found;
        const int ring = 2 * (box->width() + box->height());
        QVERIFY2(found >= 2 * ring - 40,
                 qPrintable(QStringLiteral("%1 pixels of %2").arg(found).arg(2 * ring)));
        if (focused) {
            const QColor focus = plain.pixelColor(box->width() / 2, 0);
            QCOMPARE(marked.pixelColor(box->width() / 2, 0), focus);
            QVERIFY(focus != mark);
        }
        // And the mark goes again.
        Trelk::SetAttentionMark(box, false);
        QCOMPARE(box->grab().toImage(), plain);
    }

    void focusColourStandsOut_data()
    {
        QTest::addColumn<QColor>("highlight");
        QTest::addColumn<QColor>("window");
        QTest::addColumn<QColor>("background"); // the box's own, beside the window
        const QColor light(0xEF, 0xEF, 0xEF);
        QTest::newRow("pale highlight on white")
            << QColor(0xAE, 0xC4, 0xD2) << light << QColor(0xFB, 0xFB, 0xFB);
        QTest::newRow("Fusion's blue on light grey")
            << QColor(48, 140, 198) << light << QColor(192, 192, 192);
        QTest::newRow("dark highlight on dark")
            << QColor(30, 40, 60) << QColor(49, 54, 59) << QColor(35, 38, 41);
        QTest::newRow("strong enough already")
            << QColor(0, 0, 128) << light << QColor(255, 255, 255);
    }

    // The focus colour keeps the highlight where it stands out, and otherwise moves just far
    // enough from it.
    void focusColourStandsOut()
    {
        QFETCH(QColor, highlight);
        QFETCH(QColor, window);
        QFETCH(QColor, background);
        QPalette palette;
        palette.setColor(QPalette::Highlight, highlight);
        const QColor focus = Trelk::FocusColor(palette, {background, window});
        QVERIFY(ContrastRatio(focus, background) >= 3.0);
        QVERIFY(ContrastRatio(focus, window) >= 3.0);
        if (ContrastRatio(highlight, background) >= 3.0 && ContrastRatio(highlight, window) >= 3.0)
            QCOMPARE(focus, highlight);
    }
};

QTEST_MAIN(TestFocusStyle)
#include "TestFocusStyle.moc"
