/*
 * Builds the settings panel from a table of positions in twips, fills it with stored values and
 * writes the user's entries back. The constructor creates the controls first, because loading the
 * rates, setting the captions and marking the language all work on existing widgets. A language
 * choice is handed to Fconv, while the choice waiting to be saved is read from the shared
 * State().CodeLangue, where 10 to 16 stand for the seven buttons. The first command button saves
 * and stops at the first failed write. After a complete save, or after the second button, the
 * captions are refreshed and the mark returns to the stored language.
 */
#include "settings/Option.h"

#include "common/Twips.h"
#include "common/UserDialogs.h"
#include "settings/FAbout.h"
#include "settings/Fconv.h"
#include "settings/LibraryState.h"
#include "settings/ProgramFolder.h"
#include "settings/RateGrid.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace Trelk {

namespace {

// Selects the case in buildControls that creates the widget and so also its parent: Header,
// RowLabel and RateBox go inside Frame1, the others directly on the panel.
enum class Kind
{
    Frame,
    Header,
    RowLabel,
    RateBox,
    LanguageButton,
    Picture,
    Button
};

// One control of the panel. buildControls walks the rows in table order, so the Frame row has to
// stay ahead of the rows that take Frame1 as their parent.
struct ControlRow
{
    Kind kind;
    // Becomes the object name. For a RateBox the fifth character must also be a digit from 1 to 3,
    // since it selects the column.
    const char* name;
    int index; // -1 for a control that is not part of an array
    // Text at creation only: loadGrid replaces the row labels, OptCaption the language buttons,
    // and Preactive a command button when Fconv has a caption for it.
    const char16_t* caption;
    int left, top, width, height; // twips; grid controls relative to Frame1
};

// clang-format off
constexpr ControlRow controlTable[] = {
    {Kind::Frame,          "Frame1",   -1, u"",         240,  240, 4335, 2295},
    {Kind::Header,         "Label4",    0, u"€",       1560,  120,  255,  255},
    {Kind::Header,         "Label4",    1, u"$",       2640,  120,  255,  255},
    {Kind::Header,         "Label4",    2, u"¥",       3480,  120,  255,  255},
    {Kind::RowLabel,       "Label1",    0, u"",         120,  360, 1215,  255},
    {Kind::RowLabel,       "Label1",    1, u"",         120,  720, 1215,  255},
    {Kind::RowLabel,       "Label1",    2, u"",         120, 1080, 1215,  255},
    {Kind::RowLabel,       "Label1",    3, u"",         120, 1440, 1215,  255},
    {Kind::RowLabel,       "Label1",    4, u"",         120, 1800, 1215,  255},
    {Kind::RateBox,        "Text1",     0, u"",        1440,  360,  855,  285},
    {Kind::RateBox,        "Text1",     1, u"",        1440,  720,  855,  285},
    {Kind::RateBox,        "Text1",     2, u"",        1440, 1080,  855,  285},
    {Kind::RateBox,        "Text1",     3, u"",        1440, 1440,  855,  285},
    {Kind::RateBox,        "Text1",     4, u"",        1440, 1800,  855,  285},
    {Kind::RateBox,        "Text2",     0, u"",        2400,  360,  855,  285},
    {Kind::RateBox,        "Text2",     1, u"",        2400,  720,  855,  285},
    {Kind::RateBox,        "Text2",     2, u"",        2400, 1080,  855,  285},
    {Kind::RateBox,        "Text2",     3, u"",        2400, 1440,  855,  285},
    {Kind::RateBox,        "Text2",     4, u"",        2400, 1800,  855,  285},
    {Kind::RateBox,        "Text3",     0, u"",        3360,  360,  855,  285},
    {Kind::RateBox,        "Text3",     1, u"",        3360,  720,  855,  285},
    {Kind::RateBox,        "Text3",     2, u"",        3360, 1080,  855,  285},
    {Kind::RateBox,        "Text3",     3, u"",        3360, 1440,  855,  285},
    {Kind::RateBox,        "Text3",     4, u"",        3360, 1800,  855,  285},
    {Kind::LanguageButton, "OLang",     0, u"Option1",  360, 2640, 1815,  255},
    {Kind::LanguageButton, "OLang",     1, u"Option1",  360, 2880, 1815,  255},
    {Kind::LanguageButton, "OLang",     2, u"Option1",  360, 3120, 1815,  255},
    {Kind::LanguageButton, "OLang",     3, u"Option1",  360, 3360, 1815,  255},
    {Kind::LanguageButton, "OLang",     4, u"Option1",  360, 3600, 1815,  255},
    {Kind::LanguageButton, "OLang",     5, u"Option1",  360, 3840, 1815,  255},
    {Kind::LanguageButton, "OLang",     6, u"Japanese", 360, 4080, 1095,  255},
    {Kind::Picture,        "Image1",   -1, u"",        1440, 4080,  540,  180},
    {Kind::Button,         "Command1",  0, u"Command1",3480, 2640, 1095,  375},
    {Kind::Button,         "Command1",  1, u"Command1",3480, 3120, 1095,  375},
};
// clang-format on

// The rectangle that the panel's four lines draw around its content.
constexpr int borderLeft = 120, borderTop = 120, borderRight = 4680, borderBottom = 4440;

// No length is passed, so fromUtf16 reads up to the terminating zero; each array given here must
// end with one.
QString text(const char16_t* s)
{
    return QString::fromUtf16(s);
}

QString objectNameOf(const ControlRow& row)
{
    // Array members get their index in brackets: "Text1" with index 3 becomes "Text1(3)", while
    // "Frame1" with index -1 stays "Frame1".
    const QString name = QString::fromLatin1(row.name);
    return row.index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(row.index);
}

// 0..6 for a stored letter "A".."G", compared exactly; -1 for anything else.
int storedLanguageIndex()
{
    const QString letter =
        FAbout::Instance().LireINI2(QStringLiteral("Langue"), QStringLiteral("Value"));
    // The size test comes first so that an empty value never reaches letter[0]. "C" gives 2, while
    // "c", "H" and "AB" all give -1.
    if (letter.size() == 1 && letter[0] >= u'A' && letter[0] <= u'G')
        return letter[0].unicode() - u'A';
    return -1;
}

// The word 日本語 drawn at 36 by 12 logical pixels.
QPixmap japanesePicture(const QColor& color)
{
    // Without an application object there is no screen ratio to ask for, so 1.0 is used.
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap picture(QSize(36, 12) * ratio);
    // The pixmap has more real pixels on a dense screen, 72 by 24 at ratio 2. With the ratio set
    // before the painter opens, the drawing below can keep using 36 by 12 coordinates.
    picture.setDevicePixelRatio(ratio);
    // A new pixmap has undefined content, so it must be filled before text is drawn on it.
    picture.fill(Qt::transparent);
    QFont font;
    font.setFamilies({QStringLiteral("IPAGothic"), QStringLiteral("IPAPGothic"),
                      QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Sans Serif")});
    font.setPixelSize(12);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QRect(0, 0, 36, 12), Qt::AlignCenter | Qt::TextDontClip,
                     QStringLiteral("日本語"));
    return picture;
}

// The places were drawn for a narrower 8-point face than most systems have: squeeze a
// caption that would otherwise be cut.
void fitCaption(QLabel* label)
{
    QFont font = label->font();
    // Measuring starts from the unstretched font, so calling this again after a text change does
    // not add to an earlier squeeze. The label needs its final geometry by then, because its width
    // is the limit.
    font.setStretch(QFont::Unstretched);
    const int advance = QFontMetrics(font).horizontalAdvance(label->text());
    // The first guess is the plain ratio: a caption 90 pixels wide in a label of 81 starts at 100
    // * 81 / 90 = 90 percent. The loop then goes down one percent at a time until the text fits,
    // and does not go below 50.
    if (advance > label->width()) {
        // Stretched glyphs are placed on whole pixels, so the first guess may not fit yet.
        for (int stretch = 100 * label->width() / advance; stretch >= 50; --stretch) {
            font.setStretch(stretch);
            if (QFontMetrics(font).horizontalAdvance(label->text()) <= label->width())
                break;
        }
    }
    label->setFont(font);
}

void reportWriteFailure(QWidget* parent, const QString& path, const QString& reason)
{
    // Gives the reason exactly one closing full stop when it has none, and a general sentence when
    // the writer supplied no reason.
    const QString why = reason.isEmpty()        ? QStringLiteral("The file could not be written.")
                        : reason.endsWith(u'.') ? reason
                                                : reason + u'.';
    // Both values go into one arg call, which replaces the markers in a single pass. With two
    // chained calls, a "%2" inside the path would be taken for the second marker.
    ShowMessage(parent, QStringLiteral("Settings not saved"),
                QStringLiteral("The settings could not be saved to %1.\n\n%2\n\n"
                               "The panel keeps your entries: press the button again once "
                               "the file can be written.")
                    .arg(QDir::toNativeSeparators(path), why));
}

} // namespace

Option::Option(QWidget* parent) : QWidget(parent)
{
    // Has to come first: the calls below use the label, box and button pointers that it sets, and
    // fitCaption needs the label widths.
    buildControls();

    FAbout::Instance().Verif();
    loadGrid();
    OptCaption();
    Preactive();
}

void Option::buildControls()
{
    // The classic panel font was 8 point; keep its size with the system's sans-serif.
    QFont panelFont = font();
    panelFont.setPointSize(8);
    setFont(panelFont);
    QFont headerFont = panelFont;
    headerFont.setBold(true);

    // Created before the loop because each language button joins it there. The button's index
    // serves as its group id, so idToggled reports 0 to 6 directly.
    m_olangGroup = new QButtonGroup(this);
    m_olangGroup->setExclusive(true);

    for (const ControlRow& row : controlTable) {
        // Each case must set this, since the shared lines after the switch use it without a test;
        // a new Kind needs a case that does the same.
        QWidget* control = nullptr;
        switch (row.kind) {
        case Kind::Frame:
            Frame1 = new QGroupBox(text(row.caption), this);
            control = Frame1;
            break;
        case Kind::Header: {
            auto* label = new QLabel(text(row.caption), Frame1);
            label->setFont(headerFont);
            Label4[row.index] = label;
            control = label;
            break;
        }
        case Kind::RowLabel:
            Label1[row.index] = new QLabel(text(row.caption), Frame1);
            control = Label1[row.index];
            break;
        // The column comes from the name: in "Text2" the character at position 4 is '2', and '2' -
        // '1' gives column 1, which rateBoxes maps to Text2.
        case Kind::RateBox: {
            auto* box = new QLineEdit(text(row.caption), Frame1);
            // "Text1" to "Text3" name the columns.
            rateBoxes(row.name[4] - '1')[row.index] = box;
            control = box;
            break;
        }
        case Kind::LanguageButton: {
            auto* button = new QRadioButton(text(row.caption), this);
            m_olangGroup->addButton(button, row.index);
            OLang[row.index] = button;
            control = button;
            break;
        }
        // A QLabel has no clicked signal, so the panel watches its events and eventFilter turns a
        // release into Image1_Click. The accessible name stands in for the text, which exists only
        // as pixels.
        case Kind::Picture:
            Image1 = new QLabel(this);
            Image1->setPixmap(japanesePicture(palette().color(QPalette::WindowText)));
            Image1->setAccessibleName(QStringLiteral("Japanese"));
            Image1->setCursor(Qt::PointingHandCursor);
            Image1->installEventFilter(this);
            control = Image1;
            break;
        case Kind::Button: {
            auto* button = new QPushButton(text(row.caption), this);
            Command1[row.index] = button;
            connect(button, &QPushButton::clicked, this,
                    [this, index = row.index] { Command1_Click(index); });
            control = button;
            break;
        }
        }
        // The position is relative to the parent chosen in the switch, so grid controls are placed
        // within Frame1 and the others within the panel.
        control->setObjectName(objectNameOf(row));
        control->setGeometry(twipsRect(row.left, row.top, row.width, row.height));
    }

    // A mark set from code runs the handler too, but only when the mark changes.
    connect(m_olangGroup, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // Moving the mark reports two toggles, one for the button that loses it and one for the
        // button that gains it; only the second is a choice.
        if (checked)
            OLang_Click(id);
    });

    // The boxes have no text label of their own for assistive tools, so each is named by its row
    // caption and its column's currency sign. This needs the Label4 headers from the loop above.
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 5; ++row)
            rateBoxes(column)[row]->setAccessibleName(text(RateRowCaptions[row]) + u' ' +
                                                      Label4[column]->text());
    }
}

// Returns a reference so that buildControls can store new boxes through it. Column 0 is Text1, 1
// is Text2 and 2 is Text3, the same order as RateSections and the Label4 headers.
std::array<QLineEdit*, 5>& Option::rateBoxes(int column)
{
    return column == 0 ? Text1 : column == 1 ? Text2 : Text3;
}

void Option::loadGrid()
{
    Frame1->setTitle(QStringLiteral("Money"));
    for (int row = 0; row < 5; ++row) {
        Label1[row]->setText(text(RateRowCaptions[row]));
        fitCaption(Label1[row]);
    }

    // Column selects the section and row selects the key. writeSettings uses the same pairing, so
    // both must change together or rates would be saved under another entry.
    Fconv& conv = Fconv::Instance();
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 5; ++row)
            rateBoxes(column)[row]->setText(
                conv.LireINI(text(RateSections[column]), text(RateKeys[row])));
}

// Caption i belongs to the button whose stored letter is 'A' + i, so the order of LanguageCaptions
// must match the letters.
void Option::OptCaption()
{
    for (int i = 0; i < 7; ++i)
        OLang[i]->setText(text(LanguageCaptions[i]));
}

void Option::NoSav()
{
    FAbout::Instance().Verif();
}

void Option::OLang_Click(int Index)
{
    Fconv::Instance().OLang_Click(Index);
}

void Option::sav()
{
    // Leaving here also skips refreshCaptions, which would put the stored language back in place
    // of the choice that still has to be saved.
    if (!writeSettings())
        return;
    FAbout::Instance().Verif();
    refreshCaptions();
}

void Option::Image1_Click()
{
    Fconv& conv = Fconv::Instance();
    // Called directly because markOLang triggers the handler only when the mark changes; a click
    // on the picture while button 6 is already marked would otherwise do nothing.
    conv.OLang_Click(6);
    conv.SetOLang(6, true);
    markOLang(6);
}

QVariant Option::Preactive()
{
    const Fconv& conv = Fconv::Instance();
    // An empty caption leaves the button's present text alone, so a button does not go blank
    // before Fconv has a caption for it.
    for (int i = 0; i < 2; ++i)
        if (!conv.Command1Caption[i].isEmpty())
            Command1[i]->setText(conv.Command1Caption[i]);
    showStoredLanguage();
    return {};
}

void Option::Newpath(const QString& filepath)
{
    Q_UNUSED(filepath);
    Preactive();
}

void Option::Command1_Click(int Index)
{
    // The refresh is not shared by both branches: after a failed save it would drop the pending
    // language, while for index 1 dropping it is the purpose.
    if (Index == 0) {
        sav(); // refreshes the captions itself once everything is written
    } else if (Index == 1) {
        NoSav();
        refreshCaptions();
    }
}

// Writes the pending language, then the fifteen rates in row order column by column.
// Stops at the first write that fails, says so, and leaves the boxes and the pending
// choice as they are so that pressing Save again can succeed.
bool Option::writeSettings()
{
    bool ok = true;
    QString error;
    const int code = State().CodeLangue;
    // Codes 10 to 16 map to 'A' to 'G', so 12 is written as "C". Any other code, such as the 0 set
    // when no valid language is stored, leaves the stored letter untouched.
    if (code >= 10 && code <= 16) {
        const QString letter(QChar(u'A' + (code - 10)));
        FAbout::Instance().EcrireINI2(QStringLiteral("Langue"), QStringLiteral("Value"), letter,
                                      &ok, &error);
        if (!ok) {
            reportWriteFailure(this, TesselIniPath(), error);
            return false;
        }
    }

    Fconv& conv = Fconv::Instance();
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 5; ++row) {
            // Each rate is a write of its own, and those done before a failure are not rolled
            // back. The next save starts again from the language and the first rate, so repeating
            // them does no harm.
            conv.EcrireINI(text(RateSections[column]), text(RateKeys[row]),
                           rateBoxes(column)[row]->text(), &ok, &error);
            if (!ok) {
                reportWriteFailure(this, MoneyIniPath(), error);
                return false;
            }
        }
    }
    return true;
}

void Option::refreshCaptions()
{
    const LibraryState& state = State();
    // Before any language has been applied the texts are empty; keep the captions then.
    if (!state.LibelleSav.isEmpty())
        Command1[0]->setText(state.LibelleSav);
    if (!state.LibelleAnnul.isEmpty())
        Command1[1]->setText(state.LibelleAnnul);
    // The shared mark (EtatOLang0) would always mark "Français" and so turn the pending
    // choice into French; the stored language is marked instead.
    showStoredLanguage();
}

// Marks the stored language's button (none when nothing valid is stored) and makes it
// the pending choice again, dropping a choice that was not saved.
void Option::showStoredLanguage()
{
    // The order matters: marking a button can run OLang_Click through the toggle signal, so the
    // pending code is set afterwards and has the last word. Stored "C" gives index 2 and code 12;
    // no valid letter gives 0.
    const int index = storedLanguageIndex();
    markOLang(index);
    State().CodeLangue = index >= 0 ? index + 10 : 0;
}

void Option::markOLang(int Index)
{
    if (Index >= 0) {
        OLang[Index]->setChecked(true);
        return;
    }
    // An exclusive group does not let its marked button be cleared, so the rule is lifted while
    // all marks are removed and then restored. The toggles this causes carry checked == false,
    // which the connected handler ignores.
    m_olangGroup->setExclusive(false);
    for (QRadioButton* button : OLang)
        button->setChecked(false);
    m_olangGroup->setExclusive(true);
}

QSize Option::sizeHint() const
{
    // Adds the same margin after the border as before it: 4680 + 120 by 4440 + 120, or 4800 by
    // 4560 twips.
    return {twips(borderRight + borderLeft), twips(borderBottom + borderTop)};
}

QSize Option::minimumSizeHint() const
{
    // Controls have fixed places and no layout moves them, so a smaller panel would cut some off.
    return sizeHint();
}

bool Option::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Qt sends the release to the widget where the press began, even if the pointer has left
        // it. The rectangle test lets a user cancel by dragging off the picture before letting go.
        if (mouse->button() == Qt::LeftButton &&
            Image1->rect().contains(mouse->position().toPoint())) {
            Image1_Click();
            // Ends the handling here, so the label itself does not receive this release.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Option::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    // The colour is taken from the palette at each paint, so the border follows a palette change
    // at the next repaint.
    painter.setPen(palette().color(QPalette::WindowText));
    const QPoint topLeft(twips(borderLeft), twips(borderTop));
    const QPoint bottomRight(twips(borderRight), twips(borderBottom));
    painter.drawLine(topLeft, QPoint(bottomRight.x(), topLeft.y()));
    painter.drawLine(QPoint(bottomRight.x(), topLeft.y()), bottomRight);
    painter.drawLine(bottomRight, QPoint(topLeft.x(), bottomRight.y()));
    painter.drawLine(QPoint(topLeft.x(), bottomRight.y()), topLeft);
}

} // namespace Trelk
