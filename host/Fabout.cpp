#include "host/Fabout.h"

#include "host/ClickLabel.h"
#include "host/F1.h"
#include "host/Language.h"
#include "host/Links.h"
#include "host/Resources.h"
#include "host/RoundedShape.h"
#include "common/Twips.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace Plumo {

using Trelk::twips;
using Trelk::twipsRect;

namespace {
Fabout* loadedAbout = nullptr;
} // namespace

Fabout* Fabout::Loaded()
{
    return loadedAbout;
}

Fabout& Fabout::Load()
{
    if (!loadedAbout) {
        // Marked loaded before the load body runs: the load applies the language, which
        // reaches the About box again.
        loadedAbout = new Fabout(F1::Loaded());
        loadedAbout->Form_Load();
    }
    return *loadedAbout;
}

Fabout::Fabout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Fabout"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QStringLiteral("Form1"));
    setFixedSize(twips(7980), twips(3615));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    setPalette(white);
    setAutoFillBackground(true);

    Image1 = new ClickLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(twipsRect(120, 0, 2910, 2610));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setToolTip(HomePageUrl().toString());
    Image1->setAccessibleName(QStringLiteral("Norvik home page"));

    Label1 = new QLabel(QStringLiteral("Label1"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twipsRect(3120, 120, 4695, 2055));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont aboutFont = font();
    aboutFont.setPointSizeF(8.25);
    Label1->setFont(aboutFont);

    Label3 = new QLabel(QStringLiteral("Label3"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(twipsRect(120, 2760, 2175, 495));

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(twipsRect(3240, 2880, 2100, 690));
    Image2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image2->setAccessibleName(QStringLiteral("Sorvane"));

    Shape1 = new RoundedShape(QColor(128, 128, 128), this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(twipsRect(7080, 2880, 735, 615));

    Label2 = new ClickLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setText(QStringLiteral("OK"));
    Label2->setGeometry(twipsRect(7080, 3000, 735, 495));
    Label2->setAlignment(Qt::AlignCenter);
    QFont okFont = font();
    okFont.setPointSizeF(13.5);
    okFont.setBold(true);
    Label2->setFont(okFont);
    QPalette okPalette = Label2->palette();
    okPalette.setColor(QPalette::WindowText, Qt::white);
    Label2->setPalette(okPalette);
    Label2->raise();

    C = new QPushButton(QStringLiteral("OK"), this);
    C->setObjectName(QStringLiteral("C"));
    C->setGeometry(twipsRect(4920, 4560, 2175, 375));
    C->setVisible(false);

    connect(C, &QPushButton::clicked, this, &Fabout::C_Click);
    connect(Label2, &ClickLabel::clicked, this, &Fabout::Label2_Click);
    connect(Image1, &ClickLabel::clicked, this, &Fabout::Image1_Click);
}

Fabout::~Fabout()
{
    if (loadedAbout == this)
        loadedAbout = nullptr;
}

void Fabout::Form_Load()
{
    ApplyLanguage();
    Label3->setText(QStringLiteral("version RK0411A1"));
    setWindowTitle(QStringLiteral("Sorvane") + QStringLiteral("   About...."));
}

void Fabout::C_Click()
{
    hide();
}

void Fabout::Label2_Click()
{
    C_Click();
}

void Fabout::Image1_Click()
{
    OpenHomePage();
}

void Fabout::showEvent(QShowEvent* event)
{
    // The box is loaded hidden at start; its pictures are read when it is first shown.
    if (Image1->pixmap().isNull()) {
        Image1->setPixmap(PublisherLogo());
        Image2->setPixmap(ProductLogo());
    }
    QDialog::showEvent(event);
}

void Fabout::closeEvent(QCloseEvent* event)
{
    // The close button unloads the box; the next language application loads it again.
    if (loadedAbout == this)
        loadedAbout = nullptr;
    event->accept();
    QDialog::closeEvent(event);
}

void Fabout::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        C_Click();
        break;
    default:
        QDialog::keyPressEvent(event);
    }
}

} // namespace Plumo
