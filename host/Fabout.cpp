/*
 * Shows the About box from one instance that Load creates on demand. Load stores the pointer and
 * then runs Form_Load, which sets the texts; the pictures wait for the first showing. There are
 * two ways out: the OK label, the keys and C end in C_Click, which only hides the box, while the
 * window's close button unloads it, so that the next Load builds a new one.
 */
#include "host/Fabout.h"

#include "host/ClickLabel.h"
#include "host/F1.h"
#include "host/Language.h"
#include "host/Links.h"
#include "host/Resources.h"
#include "host/RoundedShape.h"
#include "widgets/ControlTable.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace Plumo {

using Trelk::into;
using Trelk::twips;

namespace {

Fabout* loadedAbout = nullptr;

enum class Kind
{
    Picture,
    LinkPicture,
    Label,
    LinkLabel,
    Shape,
    Button
};

using Row = Trelk::ControlRow<Fabout, Kind>;

QWidget* makeControl(const Row& row, QWidget* parent)
{
    const QString caption = QString::fromUtf16(row.caption);
    switch (row.kind) {
    case Kind::Picture:
        return new QLabel(parent);
    case Kind::LinkPicture:
        return new ClickLabel(QAccessible::Link, parent);
    case Kind::Label:
        return new QLabel(caption, parent);
    case Kind::LinkLabel: {
        auto* label = new ClickLabel(QAccessible::Button, parent);
        label->setText(caption);
        return label;
    }
    case Kind::Shape:
        return new RoundedShape(QColor(128, 128, 128), parent);
    // Leaves the switch for the final return, so a value without a case of its own still yields a
    // widget.
    case Kind::Button:
        break;
    }
    return new QPushButton(caption, parent);
}

} // namespace

Fabout* Fabout::Loaded()
{
    return loadedAbout;
}

// With no main window loaded the box has no parent; otherwise the main window owns it and deletes
// it with itself if it still exists.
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
    : PageLifecycle(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Fabout"));
    // Takes effect on close() but not on hide(), which is what separates unloading the box from
    // pressing OK.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QStringLiteral("Form1"));
    setFixedSize(twips(7980), twips(3615));
    // The child controls inherit this palette, so their text is black unless they set their own
    // colour, as Label2 does below.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    setPalette(white);
    setAutoFillBackground(true);
    // The controls must exist when the constructor returns, because Form_Load then writes to
    // Label3.
    ensureBuilt();
}

void Fabout::buildControls()
{
    // clang-format off
    static constexpr Row controls[] = {
        {into<&Fabout::Image1>, "Image1", -1, Kind::LinkPicture, u"", {120, 0, 2910, 2610}, nullptr, "Norvik home page"},
        {into<&Fabout::Label1>, "Label1", -1, Kind::Label, u"Label1", {3120, 120, 4695, 2055}},
        {into<&Fabout::Label3>, "Label3", -1, Kind::Label, u"Label3", {120, 2760, 2175, 495}},
        {into<&Fabout::Image2>, "Image2", -1, Kind::Picture, u"", {3240, 2880, 2100, 690}, nullptr, "Sorvane"},
        {into<&Fabout::Shape1>, "Shape1", -1, Kind::Shape, u"", {7080, 2880, 735, 615}},
        {into<&Fabout::Label2>, "Label2", -1, Kind::LinkLabel, u"OK", {7080, 3000, 735, 495}},
        {into<&Fabout::C>, "C", -1, Kind::Button, u"OK", {4920, 4560, 2175, 375}},
    };
    // clang-format on
    Trelk::buildControls(*this, controls,
                         [this](const Row& row) { return makeControl(row, this); });

    Image1->setAlignment(Qt::AlignCenter);
    Image1->setToolTip(HomePageUrl().toString());

    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setFont(Trelk::resized(font(), 8.25));

    Image2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Label2->setAlignment(Qt::AlignCenter);
    QPalette okPalette = Label2->palette();
    okPalette.setColor(QPalette::WindowText, Qt::white);
    Label2->setPalette(okPalette);
    // Label2 covers most of Shape1: both start at 7080 from the left and end at 3495, the shape
    // from 2880 down and the label from 3000. On top, its white text shows against the grey and it
    // gets the clicks.
    Label2->raise();

    // C's top of 4560 also lies below the box's height of 3615. Its click handler still serves the
    // OK label and the keys.
    C->setVisible(false);

    connect(C, &QPushButton::clicked, this, &Fabout::C_Click);
    connect(Label2, &ClickLabel::clicked, this, &Fabout::Label2_Click);
    connect(Image1, &ClickLabel::clicked, this, &Fabout::Image1_Click);
}

Fabout::~Fabout()
{
    // After a close Qt deletes the box later, and Load may have made a new one by then, whose
    // pointer must stay.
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

void Fabout::firstShown()
{
    // At 15 twips to a pixel, Image1's 2910 by 2610 is 194 by 174, the picture's own size, so it
    // needs no scaling.
    Image1->setPixmap(PublisherLogo());
    Image2->setPixmap(ProductLogo());
    Label2->setFont(Trelk::resized(font(), 13.5, true));
}

void Fabout::showEvent(QShowEvent* event)
{
    // The OK label stands for the box's default button: Return closes the box at once.
    Label2->setFocus(Qt::OtherFocusReason);
    PageLifecycle::showEvent(event);
}

// Clears the pointer now because Qt deletes the box only after this handler, and Loaded must not
// hand out a box that is going away.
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
    // Return and Enter need no default button this way, and Escape takes the same path as OK.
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
