/*
 * Builds the main window and keeps it up to date: a tab strip with three pages, one library panel
 * on each, a logo per page in the tab row and four buttons on the last page. The constructor's
 * steps depend on one another: the strip must exist before the pages, the pages before their
 * panels, and the panels' step connects the logo switching before the opening page is chosen.
 * Controls come from tables of rows whose slots fill the public members. Afterwards a timer
 * applies the stored language until closeEvent stops it and emits unloaded.
 */
#include "host/F1.h"

#include "host/Fabout.h"
#include "host/Language.h"
#include "host/Links.h"
#include "host/Resources.h"
#include "host/TabPage.h"
#include "host/WindowKeys.h"
#include "host/WrapButton.h"
#include "trelk/ClassFactory.h"
#include "widgets/ControlTable.h"
#include "widgets/UserMessages.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace Plumo {

using Trelk::ControlRow;
using Trelk::into;
using Trelk::twips;

namespace {

F1* loadedF1 = nullptr;

// Places on a page are given from the top of the tab strip; the tab row is this high.
constexpr int tabRowTwips = 360;

enum class Kind
{
    TabStrip,
    Logo,
    Button,
    WrapButton
};

using Row = ControlRow<F1, Kind>;

// A page's panel, which the library creates from its class identifier.
struct PanelRow
{
    Trelk::Slot<F1> slot;
    const char* name;
    const char* classId;
    Trelk::Place place;
};

} // namespace

F1* F1::Loaded()
{
    return loadedF1;
}

F1::F1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      m_library(TrelkLibraryPath())
{
    loadedF1 = this;
    setObjectName(QStringLiteral("F1"));
    setWindowTitle(QStringLiteral("Form1"));
    setFixedSize(twips(5940), twips(5565));

    buildTabStrip();
    const std::array<QWidget*, 3> pages = addPages();
    createPanels(pages);
    new WindowKeys(SSTab1);
    buildOptionButtons(pages[2]);

    // The settings page shows first; the change of page also shows its logo.
    SSTab1->setCurrentIndex(2);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &F1::Timer1_Timer);
    Timer1->start();
}

// Makes the strip, then its logos. The strip's row must stay first, because the logo rows create
// their labels as children of SSTab1.
void F1::buildTabStrip()
{
    // clang-format off
    static constexpr Row windowRows[] = {
        {into<&F1::SSTab1>, "SSTab1", -1, Kind::TabStrip, u"", {0, 0, 5895, 5535}},
        // The logos stand in the tab row, right of the tabs; each belongs to its own page.
        {into<&F1::Image1>, "Image1", 0, Kind::Logo, u"", {4560, 0, 1335, 375}, nullptr, "Sorvane"},
        {into<&F1::Image1>, "Image1", 1, Kind::Logo, u"", {4560, 0, 1335, 375}, nullptr, "Sorvane"},
        {into<&F1::Image1>, "Image1", 2, Kind::Logo, u"", {4560, 0, 1335, 375}, nullptr, "Sorvane"},
    };
    // clang-format on
    const QPixmap logo = ProductLogo();
    Trelk::buildControls(*this, windowRows, [&](const Row& row) -> QWidget* {
        if (row.kind == Kind::TabStrip) {
            auto* tabs = new QTabWidget(this);
            tabs->setUsesScrollButtons(false);
            return tabs;
        }
        auto* picture = new QLabel(SSTab1);
        picture->setPixmap(logo);
        // At 15 twips to a pixel the label is 89 by 25, while the logo is 140 by 46, so the
        // picture has to shrink to fit.
        picture->setScaledContents(true);
        return picture;
    });
}

std::array<QWidget*, 3> F1::addPages()
{
    const std::array<QString, 3> captions{
        QStringLiteral("Calculator"), QStringLiteral("Converter Pro"), QStringLiteral("Option")};
    std::array<QWidget*, 3> pages{};
    for (int i = 0; i < 3; ++i) {
        // Made without a parent, since addTab hands the page to the strip. Page i must get tab i,
        // as createPanels pairs pages, panels and logos by that index.
        pages[i] = new TabPage(captions[i]);
        pages[i]->setObjectName(QStringLiteral("Page%1").arg(i));
        SSTab1->addTab(pages[i], captions[i]);
    }
    return pages;
}

void F1::createPanels(const std::array<QWidget*, 3>& pages)
{
    static constexpr PanelRow panelRows[] = {
        {into<&F1::TrelkPro1>, "TrelkPro1", Trelk::TrelkProClassId, {0, 360, 5775, 5055}},
        {into<&F1::Converter1>, "Converter1", Trelk::ConverterClassId, {120, 480, 5295, 1695}},
        {into<&F1::Option1>, "Option1", Trelk::OptionClassId, {0, 480, 4815, 4575}},
    };
    // A panel is named by what it is: the panel, or the message that stands in its place.
    for (std::size_t i = 0; i < std::size(panelRows); ++i) {
        const PanelRow& row = panelRows[i];
        // Places count from the top of the strip, so Converter1's top of 480 means 480 - 360 = 120
        // twips down its page.
        row.slot(*this,
                 createPanel(QString::fromLatin1(row.name), QString::fromLatin1(row.classId),
                             pages[i], row.place.rect(tabRowTwips)),
                 -1);
    }

    // Entry i is the page of Image1[i]: with page 2 current, Image1[0] shows and the other two
    // hide. The labels are children of the strip, not of a page, so a change of page does not hide
    // them by itself.
    const std::array<int, 3> logoPage{2, 1, 0};
    auto showLogos = [this, logoPage](int current) {
        for (int i = 0; i < 3; ++i)
            Image1[i]->setVisible(logoPage[i] == current);
    };
    // Adding the first page already made it current, before this connection, so the constructor's
    // move from 0 to 2 is a real change and sets the logos.
    connect(SSTab1, &QTabWidget::currentChanged, this, showLogos);
}

void F1::buildOptionButtons(QWidget* page)
{
    // clang-format off
    static constexpr Row optionPageRows[] = {
        {into<&F1::CAbout>, "CAbout", -1, Kind::Button, u"About..", {5040, 480, 735, 255}},
        {into<&F1::Cread>, "Cread", -1, Kind::Button, u"ReadMe", {5040, 720, 735, 375}},
        {into<&F1::CSite>, "CSite", -1, Kind::WrapButton, u"Sorvane home page", {5040, 1080, 735, 735}},
        {into<&F1::Cmn>, "Cmn", -1, Kind::WrapButton, u"Check Money value", {5040, 1800, 735, 735}},
    };
    // clang-format on
    const QFont small = Trelk::resized(font(), 8.25);
    Trelk::buildControls(
        *this, optionPageRows,
        [&](const Row& row) {
            const QString caption = QString::fromUtf16(row.caption);
            QPushButton* button = row.kind == Kind::WrapButton ? new WrapButton(caption, page)
                                                               : new QPushButton(caption, page);
            button->setFont(small);
            button->setAutoDefault(false);
            return button;
        },
        tabRowTwips);
    CSite->setToolTip(HomePageUrl().toString());
    Cmn->setToolTip(RatesPageUrl().toString());

    connect(CAbout, &QPushButton::clicked, this, &F1::CAbout_Click);
    connect(Cread, &QPushButton::clicked, this, &F1::Cread_Click);
    connect(CSite, &QPushButton::clicked, this, &F1::CSite_Click);
    connect(Cmn, &QPushButton::clicked, this, &F1::Cmn_Click);
}

F1::~F1()
{
    // A window made later has put its own pointer here, and destroying an older one must not clear
    // it.
    if (loadedF1 == this)
        loadedF1 = nullptr;
}

// Returns a widget in either case, so the caller can store it without a check: the library's
// panel, or a label in its place that gives the class identifier and, nested in the message, the
// library's reason.
QWidget* F1::createPanel(const QString& name, const QString& classId, QWidget* page,
                         const QRect& place)
{
    const Trelk::Result<QWidget*> created = m_library.CreatePanel(classId, page);
    if (QWidget* panel = created.value) {
        panel->setObjectName(name);
        panel->setGeometry(place);
        return panel;
    }
    auto* message = new QLabel(
        Trelk::UserText({Trelk::Message::PanelNotCreated, {classId, created.error}}), page);
    message->setObjectName(name + QStringLiteral("Message"));
    // The reason can hold the loader's own error text; as plain text, nothing in it is read as
    // markup.
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Insets the text by 120 twips on each side: a place 5295 wide leaves 5295 - 240 = 5055.
    message->setGeometry(place.adjusted(twips(120), twips(120), -twips(120), -twips(120)));
    return message;
}

void F1::CAbout_Click()
{
    // Makes a new box if the last one was closed. For a box that is already visible show() does
    // nothing, so raise() and activateWindow() bring it forward.
    Fabout& about = Fabout::Load();
    about.show();
    about.raise();
    about.activateWindow();
}

void F1::Cread_Click()
{
    OpenReadMe();
}

void F1::CSite_Click()
{
    OpenHomePage();
}

void F1::Cmn_Click()
{
    OpenRatesPage();
}

void F1::Timer1_Timer()
{
    // Runs once a second, so a newly stored language is picked up at the next tick without any
    // notice of the change.
    ApplyLanguage();
}

void F1::closeEvent(QCloseEvent* event)
{
    // Stopped first: a later tick would apply the language again, which can load the About box
    // anew while the window is closing.
    Timer1->stop();
    if (Fabout* about = Fabout::Loaded())
        about->hide();
    // The search covers nested children too. A box run with exec() waits in its own event loop,
    // which ends when the box closes.
    for (QMessageBox* message : findChildren<QMessageBox*>())
        message->close();
    event->accept();
    // Sent last, when the timer and the other boxes are dealt with, since the receiver may end the
    // program.
    emit unloaded();
}

} // namespace Plumo
