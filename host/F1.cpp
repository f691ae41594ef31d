#include "host/F1.h"

#include "common/Twips.h"
#include "host/Fabout.h"
#include "host/Language.h"
#include "host/Links.h"
#include "host/Resources.h"
#include "host/WrapButton.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace Plumo {

using Trelk::twips;
using Trelk::twipsRect;

namespace {

F1* loadedF1 = nullptr;

// Places on a page are given from the top of the tab strip; the tab row is this high.
constexpr int tabRowTwips = 360;

QRect onPage(int left, int top, int width, int height)
{
    return twipsRect(left, top - tabRowTwips, width, height);
}

struct PanelRow
{
    const char* name;
    const char* classId;
    int page;
    int left, top, width, height;
};

constexpr std::array<PanelRow, 3> panelRows{{
    {"TrelkPro1", "Trelk.TrelkPro", 0, 0, 360, 5775, 5055},
    {"Converter1", "Trelk.Converter", 1, 120, 480, 5295, 1695},
    {"Option1", "Trelk.Option", 2, 0, 480, 4815, 4575},
}};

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

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(twipsRect(0, 0, 5895, 5535));
    SSTab1->setUsesScrollButtons(false);
    const std::array<QString, 3> captions{
        QStringLiteral("Calculator"), QStringLiteral("Converter Pro"), QStringLiteral("Option")};
    std::array<QWidget*, 3> pages{};
    for (int i = 0; i < 3; ++i) {
        pages[i] = new QWidget;
        pages[i]->setObjectName(QStringLiteral("Page%1").arg(i));
        SSTab1->addTab(pages[i], captions[i]);
    }

    std::array<QWidget**, 3> panelSlots{&TrelkPro1, &Converter1, &Option1};
    for (std::size_t i = 0; i < panelRows.size(); ++i) {
        const PanelRow& row = panelRows[i];
        *panelSlots[i] =
            createPanel(QString::fromLatin1(row.name), QString::fromLatin1(row.classId),
                        pages[row.page], onPage(row.left, row.top, row.width, row.height));
    }

    // The logos stand in the tab row, right of the tabs; each belongs to its own page.
    const QPixmap logo = ProductLogo();
    for (int i = 0; i < 3; ++i) {
        Image1[i] = new QLabel(SSTab1);
        Image1[i]->setObjectName(QStringLiteral("Image1(%1)").arg(i));
        Image1[i]->setGeometry(twipsRect(4560, 0, 1335, 375));
        Image1[i]->setPixmap(logo);
        Image1[i]->setScaledContents(true);
        Image1[i]->setAccessibleName(QStringLiteral("Sorvane"));
    }
    const std::array<int, 3> logoPage{2, 1, 0};
    auto showLogos = [this, logoPage](int current) {
        for (int i = 0; i < 3; ++i)
            Image1[i]->setVisible(logoPage[i] == current);
    };
    connect(SSTab1, &QTabWidget::currentChanged, this, showLogos);

    struct ButtonRow
    {
        QPushButton** button;
        const char* name;
        const char* caption;
        bool wraps;
        int left, top, width, height;
    };
    const std::array<ButtonRow, 4> buttonRows{{
        {&CAbout, "CAbout", "About..", false, 5040, 480, 735, 255},
        {&Cread, "Cread", "ReadMe", false, 5040, 720, 735, 375},
        {&CSite, "CSite", "Sorvane home page", true, 5040, 1080, 735, 735},
        {&Cmn, "Cmn", "Check Money value", true, 5040, 1800, 735, 735},
    }};
    QFont small = font();
    small.setPointSizeF(8.25);
    for (const ButtonRow& row : buttonRows) {
        const QString caption = QString::fromLatin1(row.caption);
        QPushButton* button =
            row.wraps ? new WrapButton(caption, pages[2]) : new QPushButton(caption, pages[2]);
        button->setObjectName(QString::fromLatin1(row.name));
        button->setGeometry(onPage(row.left, row.top, row.width, row.height));
        button->setFont(small);
        button->setAutoDefault(false);
        *row.button = button;
    }
    CSite->setToolTip(HomePageUrl().toString());
    Cmn->setToolTip(RatesPageUrl().toString());

    connect(CAbout, &QPushButton::clicked, this, &F1::CAbout_Click);
    connect(Cread, &QPushButton::clicked, this, &F1::Cread_Click);
    connect(CSite, &QPushButton::clicked, this, &F1::CSite_Click);
    connect(Cmn, &QPushButton::clicked, this, &F1::Cmn_Click);

    // The settings page shows first; the change of page also shows its logo.
    SSTab1->setCurrentIndex(2);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &F1::Timer1_Timer);
    Timer1->start();
}

F1::~F1()
{
    if (loadedF1 == this)
        loadedF1 = nullptr;
}

QWidget* F1::createPanel(const QString& name, const QString& classId, QWidget* page,
                         const QRect& place)
{
    QString reason;
    QWidget* panel = m_library.CreatePanel(classId, page, &reason);
    if (panel) {
        panel->setObjectName(name);
        panel->setGeometry(place);
        return panel;
    }
    auto* message = new QLabel(
        QStringLiteral("The panel %1 could not be created: %2").arg(classId, reason), page);
    message->setObjectName(name + QStringLiteral("Message"));
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    message->setGeometry(place.adjusted(twips(120), twips(120), -twips(120), -twips(120)));
    return message;
}

void F1::CAbout_Click()
{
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
    ApplyLanguage();
}

void F1::closeEvent(QCloseEvent* event)
{
    Timer1->stop();
    if (Fabout* about = Fabout::Loaded())
        about->hide();
    for (QMessageBox* message : findChildren<QMessageBox*>())
        message->close();
    event->accept();
    emit unloaded();
}

} // namespace Plumo
