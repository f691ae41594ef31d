/*
 * Builds the calculator panel from tables of controls and runs it. Key presses add text to the
 * entry line Text2; "=" evaluates that text and adds "entry=result" to Text3, whose change signal
 * brings the display Textchiffre up to date. Printing and saving read Text3, not the display. The
 * control pointers stay null until buildControls has run, so the calculate, print and save entry
 * points call ensureBuilt first. Print jobs that are still queued are asked after by a timer until
 * none is left.
 */
#include "calculator/TrelkPro.h"

#include "calculator/EntryLine.h"
#include "calculator/KeyIcons.h"
#include "calculator/TapeFile.h"
#include "calculator/TapeStore.h"
#include "common/DecimalSeparator.h"
#include "engine/Evaluator.h"
#include "engine/NumberText.h"
#include "settings/StoredLanguage.h"
#include "widgets/Announcement.h"
#include "widgets/ControlTable.h"
#include "widgets/UserDialogs.h"
#include "widgets/UserMessages.h"

#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTextCursor>
#include <QTimer>
#include <limits>
#include <utility>

namespace Trelk {

namespace {

// Button and PictureButton make the same widget; the picture keys have an empty caption, and those
// on the panel get an icon in firstShown.
enum class Kind
{
    EntryBox,
    TapeDisplay,
    Button,
    PictureButton,
    OptionButton,
    Label,
    Line
};

// The panel's extent; controls placed beyond it are never seen.
constexpr int extentWidth = 5775;
// Both extents are in twips: at 1440 to the inch and 96 dots per inch, 5775 by 5055 comes to 385
// by 337 pixels.
constexpr int extentHeight = 5055;

using Row = ControlRow<TrelkPro, Kind>;

// Makes the widget for one table row, owned by `parent`. Its position is not set here: `row.place`
// only decides which way a line runs and whether the control lies beyond the extent.
QWidget* makeControl(const Row& row, QWidget* parent)
{
    const QString caption = QString::fromUtf16(row.caption);
    QWidget* widget = nullptr;
    switch (row.kind) {
    case Kind::EntryBox:
        widget = new EntryLine(parent);
        break;
    case Kind::TapeDisplay: {
        auto* box = new QPlainTextEdit(parent);
        box->setReadOnly(true);
        // Follows setReadOnly, which sets interaction flags of its own. Without the keyboard flag
        // the arrow keys could not move through the tape or select in it.
        box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        // The keys still move through the tape and select, but a read-only box shows no
        // caret that would invite typing; its frame shows the focus.
        box->setCursorWidth(0);
        // Tab goes on to the next control instead of staying in the tape.
        box->setTabChangesFocus(true);
        // The program alone writes here, so an undo history would only grow with the tape.
        box->setUndoRedoEnabled(false);
        // decorate turns the horizontal scroll bar off, so even a long number without a word break
        // has to wrap to be seen whole.
        box->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        widget = box;
        break;
    }
    case Kind::Button:
    case Kind::PictureButton: {
        auto* button = new QPushButton(caption, parent);
        // Clicking a key leaves the keyboard focus in the entry line.
        button->setFocusPolicy(Qt::TabFocus);
        // In a dialog, an auto-default button can take the Enter key, which belongs to the entry
        // line as "=".
        button->setAutoDefault(false);
        widget = button;
        break;
    }
    case Kind::OptionButton:
        widget = new QRadioButton(caption, parent);
        break;
    case Kind::Label:
        widget = new QLabel(caption, parent);
        break;
    case Kind::Line: {
        auto* line = new QFrame(parent);
        // The longer side gives the direction: Line1, 5535 by 15, is horizontal, and Line3, 15 by
        // 4815, is vertical.
        line->setFrameShape(row.place.width > row.place.height ? QFrame::HLine : QFrame::VLine);
        line->setFrameShadow(QFrame::Plain);
        widget = line;
        break;
    }
    }
    // Hidden as well as out of place: the panel may be shown larger than its extent. Each
    // is a window of its own that is never shown, as a hidden child would still stand among
    // the panel's accessible objects and a window does not; nor is it in the focus chain.
    if (row.place.left >= extentWidth || row.place.top >= extentHeight) {
        // One coordinate at or past the extent is enough: Chex is out by its top, 5640 against
        // 5055, Option1 by its left, 6840 against 5775. The parent stays, so the panel still
        // finds, connects and deletes the widget.
        widget->setWindowFlag(Qt::Window);
        widget->hide();
    }
    return widget;
}

} // namespace

// Makes no controls; buildControls does that later. The minimum size can be set already because
// sizeHint needs the extent alone.
TrelkPro::TrelkPro(QWidget* parent) : PageLifecycle(parent)
{
    setFont(sansSerif(8.25, false));
    setMinimumSize(sizeHint());
}

// createControls comes first: the three calls after it dereference the pointers it fills, Text3
// among them.
void TrelkPro::buildControls()
{
    createControls();
    decorate();
    wire();
    renewLanguage();
    // Built after the window may have been shown: each control shows with the panel unless
    // it was hidden on purpose, and the controls follow the panel in the focus chain, where
    // they stand when built with it.
    QWidget* previous = this;
    // Direct children only: the viewports and scroll bars inside the text boxes keep their own
    // visibility and focus. Children are listed in the order they were made, and that becomes the
    // Tab order.
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // These are the controls beyond the extent; show() would open each as a separate window.
        if (control->isWindow())
            continue;
        if (!control->testAttribute(Qt::WA_WState_ExplicitShowHide))
            control->show();
        // Lines and labels take no focus and would only be dead links in the chain.
        if (control->focusPolicy() != Qt::NoFocus) {
            QWidget::setTabOrder(previous, control);
            previous = control;
        }
    }
}

// The controls, Text3 and the timer are children, deleted by the base class. m_printer is a member
// and so goes before them.
TrelkPro::~TrelkPro() = default;

// Needs the controls built, as it dereferences three of them. Once m_iconsSet is true, changeEvent
// may redraw the root sign.
void TrelkPro::firstShown()
{
    // The theme's icons where it has them, drawn ones otherwise.
    m_iconsSet = true;
    Cracine->setIcon(rootIcon(Cracine->palette().color(QPalette::ButtonText)));
    Cprint->setIcon(QIcon::fromTheme(QStringLiteral("document-print"), printerIcon()));
    CSave->setIcon(QIcon::fromTheme(QStringLiteral("document-save"), diskIcon()));
}

// m_iconsSet also guards a null pointer: a palette change may arrive before buildControls has made
// Cracine.
void TrelkPro::changeEvent(QEvent* event)
{
    // A new desktop theme brings new key colours for the drawn root sign.
    if (event->type() == QEvent::PaletteChange && m_iconsSet)
        Cracine->setIcon(rootIcon(Cracine->palette().color(QPalette::ButtonText)));
    // The base class gets every event, the palette changes handled above included.
    PageLifecycle::changeEvent(event);
}

// Depends on the extent alone, so the answer is the same before and after the controls are built.
QSize TrelkPro::sizeHint() const
{
    return twipsRect(0, 0, extentWidth, extentHeight).size();
}

// Both tables have to be in place before wire runs: Cs gets its entries 0 to 2 from the first and
// 3 to 5 from the second, and wire connects all six.
void TrelkPro::createControls()
{
    createVisibleControls();
    createControlsBeyondExtent();
    // The tape store is no control.
    Text3 = new TapeStore(this);
    Text3->setObjectName(QStringLiteral("Text3"));
}

// Each row gives the member that receives the control, its name, its index in a member array or
// -1, then kind, caption and place in twips. The frame lines have no member. Moving a row also
// moves its control in the Tab order: "=" stands after "%*" here, and not beside the other
// operators.
void TrelkPro::createVisibleControls()
{
    // clang-format off
    static constexpr Row controls[] = {
        {nullptr, "Line1", -1, Kind::Line, u"", {120, 120, 5535, 15}},
        {nullptr, "Line2", -1, Kind::Line, u"", {120, 4920, 5535, 15}},
        {nullptr, "Line3", -1, Kind::Line, u"", {120, 120, 15, 4815}},
        {nullptr, "Line4", -1, Kind::Line, u"", {5640, 120, 15, 4815}},
        {into<&TrelkPro::Text2>, "Text2", -1, Kind::EntryBox, u"", {240, 240, 5295, 735}},
        {into<&TrelkPro::Textchiffre>, "Textchiffre", -1, Kind::TapeDisplay, u"", {240, 960, 5295, 2175}},
        {into<&TrelkPro::Num>, "Num", 0, Kind::Button, u"0", {240, 3240, 375, 375}},
        {into<&TrelkPro::Num>, "Num", 1, Kind::Button, u"1", {720, 3240, 375, 375}},
        {into<&TrelkPro::Num>, "Num", 2, Kind::Button, u"2", {1200, 3240, 375, 375}},
        {into<&TrelkPro::Num>, "Num", 3, Kind::Button, u"3", {1680, 3240, 375, 375}},
        {into<&TrelkPro::Num>, "Num", 4, Kind::Button, u"4", {2160, 3240, 375, 375}},
        {into<&TrelkPro::Num>, "Num", 5, Kind::Button, u"5", {2640, 3240, 375, 375}},
        {into<&TrelkPro::Num>, "Num", 6, Kind::Button, u"6", {3120, 3240, 375, 375}},
        {into<&TrelkPro::Num>, "Num", 7, Kind::Button, u"7", {3600, 3240, 375, 375}},
        {into<&TrelkPro::Num>, "Num", 8, Kind::Button, u"8", {4080, 3240, 375, 375}},
        {into<&TrelkPro::Num>, "Num", 9, Kind::Button, u"9", {4560, 3240, 375, 375}},
        {into<&TrelkPro::Numvirg>, "Numvirg", -1, Kind::Button, u".", {5040, 3240, 375, 330}},
        {into<&TrelkPro::Cmdreset>, "Cmdreset", -1, Kind::Button, u"C", {240, 3720, 375, 375}, "effacer"},
        {into<&TrelkPro::Delc>, "Delc", -1, Kind::Button, u"Del", {720, 3720, 375, 375}},
        {into<&TrelkPro::cmdoperation>, "cmdoperation", 0, Kind::Button, u"+", {1200, 3720, 375, 360}},
        {into<&TrelkPro::cmdoperation>, "cmdoperation", 1, Kind::Button, u"-", {1680, 3720, 375, 375}},
        {into<&TrelkPro::cmdoperation>, "cmdoperation", 2, Kind::Button, u"X", {2160, 3720, 375, 375}},
        {into<&TrelkPro::cmdoperation>, "cmdoperation", 3, Kind::Button, u"÷", {2640, 3720, 375, 345}},
        {into<&TrelkPro::PRthese>, "PRthese", 0, Kind::Button, u"(", {3120, 3720, 255, 375}},
        {into<&TrelkPro::PRthese>, "PRthese", 1, Kind::Button, u")", {3480, 3720, 255, 375}},
        {into<&TrelkPro::Cpourcent2>, "Cpourcent2", -1, Kind::Button, u"%", {3840, 3720, 375, 375}},
        {into<&TrelkPro::Cpourcent>, "Cpourcent", -1, Kind::Button, u"%*", {4320, 3720, 495, 375}},
        {into<&TrelkPro::cmdoperation>, "cmdoperation", 4, Kind::Button, u"=", {5040, 3720, 375, 375}},
        {into<&TrelkPro::Carree>, "Carree", -1, Kind::Button, u"x²", {240, 4320, 375, 375}, "²"},
        {into<&TrelkPro::Cracine>, "Cracine", -1, Kind::PictureButton, u"", {720, 4320, 375, 375}, "\"v\""},
        {into<&TrelkPro::Cmn>, "Cmn", -1, Kind::Button, u"-x", {1200, 4320, 375, 375}},
        {into<&TrelkPro::Cpi>, "Cpi", -1, Kind::Button, u"PI", {1680, 4320, 375, 375}},
        {into<&TrelkPro::exp>, "exp", -1, Kind::Button, u"x^y", {2160, 4320, 495, 375}, "x^y"},
        {into<&TrelkPro::Cs>, "Cs", 0, Kind::Button, u"Cos", {2760, 4440, 495, 255}},
        {into<&TrelkPro::Cs>, "Cs", 1, Kind::Button, u"Tan", {3480, 4440, 495, 255}},
        {into<&TrelkPro::Cs>, "Cs", 2, Kind::Button, u"Sin", {4200, 4440, 495, 255}},
        {into<&TrelkPro::Cprint>, "Cprint", -1, Kind::PictureButton, u"", {5040, 4200, 495, 375}, "Print"},
        {into<&TrelkPro::CSave>, "CSave", -1, Kind::PictureButton, u"", {5040, 4560, 495, 375}},
    };
    // clang-format on
    Trelk::buildControls(*this, controls,
                         [this](const Row& row) { return makeControl(row, this); });
}

// The controls placed beyond the panel's extent: makeControl keeps them out of sight.
void TrelkPro::createControlsBeyondExtent()
{
    // clang-format off
    static constexpr Row controls[] = {
        {into<&TrelkPro::Chex>, "Chex", -1, Kind::Button, u"Hex", {3240, 5640, 495, 495}},
        {into<&TrelkPro::Cdec>, "Cdec", -1, Kind::Button, u"DEC", {3960, 5640, 495, 495}},
        {into<&TrelkPro::Cs>, "Cs", 3, Kind::Button, u"Acs", {1440, 6480, 495, 255}},
        {into<&TrelkPro::Cs>, "Cs", 4, Kind::Button, u"Atn", {1920, 6480, 495, 255}},
        {into<&TrelkPro::Cs>, "Cs", 5, Kind::Button, u"Asn", {2400, 6480, 495, 255}},
        {into<&TrelkPro::Option1>, "Option1", 0, Kind::OptionButton, u"Degré", {6840, 4680, 855, 255}},
        {into<&TrelkPro::Option1>, "Option1", 1, Kind::OptionButton, u"Radian", {7800, 4680, 855, 255}},
        {into<&TrelkPro::Cpos>, "Cpos", -1, Kind::PictureButton, u"", {6120, 6960, 495, 495}},
        {into<&TrelkPro::Cpos2>, "Cpos2", -1, Kind::PictureButton, u"", {6960, 6960, 495, 495}},
        {into<&TrelkPro::Ctool>, "Ctool", -1, Kind::Button, u"", {5520, 6960, 495, 495}},
        {into<&TrelkPro::Command3>, "Command3", -1, Kind::Button, u"X<---->Y %", {360, 8400, 1095, 375}},
        {into<&TrelkPro::Command1>, "Command1", -1, Kind::Button, u"+x%", {1560, 8400, 495, 375}},
        {into<&TrelkPro::L2>, "L2", -1, Kind::Label, u"Label2", {7080, 5520, 975, 255}},
        {into<&TrelkPro::Label1>, "Label1", -1, Kind::Label, u"Label1", {240, 7320, 975, 255}},
    };
    // clang-format on
    Trelk::buildControls(*this, controls,
                         [this](const Row& row) { return makeControl(row, this); });
}

// Sets the looks that the tables do not carry. Palettes are copied, changed and set back, so the
// roles not named here stay the theme's.
void TrelkPro::decorate()
{
    const QFont boxFont = sansSerif(9.75, true);
    const QColor lightGrey(192, 192, 192);
    // The cast gives the braced list a single pointer type, as Text2 is an EntryLine.
    for (QPlainTextEdit* box : {static_cast<QPlainTextEdit*>(Text2), Textchiffre}) {
        box->setFont(boxFont);
        QPalette palette = box->palette();
        palette.setColor(QPalette::Base, lightGrey);
        // The text colour is fixed along with the background: a dark theme's light text would be
        // hard to read on this grey.
        palette.setColor(QPalette::Text, Qt::black);
        box->setPalette(palette);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

    Numvirg->setFont(sansSerif(14.25, false));
    // Index 4 is "=", the one key of this array that calculates instead of adding a sign.
    QPushButton* equals = cmdoperation[4];
    equals->setFont(sansSerif(13.5, true));
    QPalette palette = equals->palette();
    palette.setColor(QPalette::Button, QColor(192, 192, 255));
    palette.setColor(QPalette::ButtonText, Qt::black);
    equals->setPalette(palette);

    const QSize iconSize(16, 16);
    for (QPushButton* key : {Cracine, Cprint, CSave})
        key->setIconSize(iconSize);
    // These three have no caption and are not in renewLanguage's list, so the object name serves
    // as their accessible name.
    for (QPushButton* key : {Cpos, Cpos2, Ctool})
        key->setAccessibleName(key->objectName());

    // A button group is exclusive by default: choosing one option clears the other.
    auto* degrees = new QButtonGroup(this);
    for (QRadioButton* option : Option1)
        degrees->addButton(option);
}

// May run any number of times once the controls exist. Keys whose caption can be read out as it
// stands, such as the digits, are not listed.
void TrelkPro::renewLanguage()
{
    // Captions and tooltips stay as they are; only what a screen reader says changes.
    const std::pair<QWidget*, Message> names[] = {
        {Text2, Message::EntryLine},
        {Textchiffre, Message::Tape},
        {cmdoperation[2], Message::KeyMultiply},
        {cmdoperation[3], Message::KeyDivide},
        {Carree, Message::KeySquare},
        {Cracine, Message::KeySquareRoot},
        {Cmn, Message::KeyChangeSign},
        {Cpi, Message::KeyPi},
        {exp, Message::KeyPower},
        {Cpourcent, Message::KeyPercentOf},
        {Cprint, Message::KeyPrintTape},
        {CSave, Message::KeySaveTape},
    };
    // Read once, so that all the names set in one pass are in the same language.
    const char language = StoredLanguage::MessageLanguage();
    for (const auto& [control, name] : names) {
        // Qt tells screen readers of a new name even when it is the same: the page's focused
        // entry line is renamed at every show.
        const QString text = MessageText(name, language);
        if (control->accessibleName() != text)
            control->setAccessibleName(text);
    }
}

// Called after the entry line has been cleared, so the line comes as an argument and is not read
// back from the controls.
void TrelkPro::announceResult(const QString& line)
{
    // The entry line's description keeps the last line for a screen reader that asks, and
    // the line is spoken from whichever control has the focus.
    if (Text2->accessibleDescription() == line) {
        // The same sum entered twice, say 2+2=4, leaves the description as it was; the event is
        // sent by hand so that the repeat is still reported.
        QAccessibleEvent changed(Text2, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    } else {
        Text2->setAccessibleDescription(line);
    }
    // With no focus at all, or with the focus outside the panel, Text2 speaks for it.
    QWidget* focus = QApplication::focusWidget();
    Announce(focus && isAncestorOf(focus) ? focus : Text2, line);
}

// Runs once the controls and Text3 exist. Slots are called in the order they were connected, which
// the loop at the end relies on.
void TrelkPro::wire()
{
    // The lambda hands over the index. Connected directly, Num_Click would receive the bool of
    // clicked() as its Index.
    for (int i = 0; i < int(Num.size()); ++i)
        connect(Num[i], &QPushButton::clicked, this, [this, i] { Num_Click(i); });
    connect(Numvirg, &QPushButton::clicked, this, &TrelkPro::Numvirg_Click);
    for (int i = 0; i < int(cmdoperation.size()); ++i)
        connect(cmdoperation[i], &QPushButton::clicked, this, [this, i] { cmdoperation_Click(i); });
    for (int i = 0; i < int(PRthese.size()); ++i)
        connect(PRthese[i], &QPushButton::clicked, this, [this, i] { PRthese_Click(i); });
    connect(Delc, &QPushButton::clicked, this, &TrelkPro::Delc_Click);
    connect(Cmdreset, &QPushButton::clicked, this, &TrelkPro::Cmdreset_Click);
    connect(Cpourcent, &QPushButton::clicked, this, &TrelkPro::Cpourcent_Click);
    connect(Cpourcent2, &QPushButton::clicked, this, &TrelkPro::Cpourcent2_Click);
    connect(Carree, &QPushButton::clicked, this, &TrelkPro::Carree_Click);
    connect(Cracine, &QPushButton::clicked, this, &TrelkPro::Cracine_Click);
    connect(Cmn, &QPushButton::clicked, this, &TrelkPro::Cmn_Click);
    connect(Cpi, &QPushButton::clicked, this, &TrelkPro::Cpi_Click);
    connect(exp, &QPushButton::clicked, this, &TrelkPro::exp_Click);
    for (int i = 0; i < int(Cs.size()); ++i)
        connect(Cs[i], &QPushButton::clicked, this, [this, i] { Cs_Click(i); });
    connect(Cprint, &QPushButton::clicked, this, &TrelkPro::Cprint_Click);
    connect(CSave, &QPushButton::clicked, this, &TrelkPro::CSave_Click);
    // Sender and receiver share a thread, so the slot runs inside setText: when that returns, the
    // display already holds the new tape.
    connect(Text3, &TapeStore::textChanged, this, &TrelkPro::Text3_Change);

    // Enter does what the "=" key does, and Escape what Del does.
    connect(Text2, &EntryLine::returnPressed, this, [this] { cmdoperation_Click(4); });
    connect(Text2, &EntryLine::escapePressed, this, &TrelkPro::Delc_Click);
    // Both shortcuts work only while the focus is on the panel or inside it, so another page of
    // the window may use the same keys.
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this, this, &TrelkPro::PrinTT,
                  Qt::WidgetWithChildrenShortcut);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this, this, &TrelkPro::Savy,
                  Qt::WidgetWithChildrenShortcut);
    // A click leaves the focus in the entry line. Only Tab gives a key the focus, and a key
    // pressed from the keyboard keeps it: the next key is a Tab or two away, not a whole walk.
    for (QPushButton* key : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        connect(key, &QPushButton::clicked, Text2, [this, key] {
            // Connected last, so the key's own handler has finished, dialogs included, before the
            // focus moves.
            if (!key->hasFocus())
                Text2->setFocus();
        });
}

// Moving to the end first drops any selection, which insertPlainText would replace, and ignores
// where the caret stood: with "12" and the caret after the 1, key 3 still gives "123".
void TrelkPro::appendToEntry(const QString& text)
{
    Text2->moveCursor(QTextCursor::End);
    Text2->insertPlainText(text);
}

// The index is the digit, so the Num rows must keep index and caption equal.
void TrelkPro::Num_Click(int Index)
{
    appendToEntry(QString::number(Index));
}

// The caption is "." but the locale's separator is entered, the same one that "=" passes to
// Evaluate.
void TrelkPro::Numvirg_Click()
{
    appendToEntry(QString(QChar(LocaleDecimalSeparator())));
}

// Indexes 0 to 3 add an operator, 4 evaluates, and any other does nothing. Reached from the keys
// and from Enter in the entry line.
void TrelkPro::cmdoperation_Click(int Index)
{
    // Text2 is null until the controls are built, and this may be called before the panel is
    // shown.
    ensureBuilt();
    // The signs entered differ from two of the captions: "X" enters "*" and "÷" enters "/".
    static const std::array<QString, 4> operators{QStringLiteral("+"), QStringLiteral("-"),
                                                  QStringLiteral("*"), QStringLiteral("/")};
    if (Index >= 0 && Index < int(operators.size())) {
        appendToEntry(operators[Index]);
        return;
    }
    if (Index != 4)
        return;
    // A failure ends the key press quietly; entry line and tape keep what they hold.
    try {
        // Evaluation and formatting come before any change to the panel, so an entry that throws
        // here leaves everything in place to be corrected.
        const QString entry = Text2->toPlainText();
        const char16_t separator = LocaleDecimalSeparator();
        const Value result = Evaluate(entry.toStdU16String(), separator);
        // The entry is kept as typed: "2+3" becomes "2+3=5".
        const QString line =
            entry + u'=' + QString::fromStdU16String(ValueToText(result, separator));
        // The line break goes before the line, so the first one makes the tape "\r\n2+3=5".
        // Text3_Change has updated the display by the time this returns, and the scrolling below
        // reaches the new line.
        Text3->setText(Text3->text() + QStringLiteral("\r\n") + line);
        Textchiffre->moveCursor(QTextCursor::End);
        Textchiffre->ensureCursorVisible();
        Text2->remember(entry);
        Text2->clear();
        announceResult(line);
    } catch (const std::exception&) {
    }
}

// 0 opens and any other index closes; only 0 and 1 are wired.
void TrelkPro::PRthese_Click(int Index)
{
    appendToEntry(Index == 0 ? QStringLiteral("(") : QStringLiteral(")"));
}

// Empties the whole entry, not just its last character. Tape and history stay.
void TrelkPro::Delc_Click()
{
    Text2->clear();
}

// Also forgets the entry history, which Del keeps. Clearing a tape that holds text runs
// Text3_Change, which resets m_shownTape, so the next result starts a fresh display.
void TrelkPro::Cmdreset_Click()
{
    Textchiffre->clear();
    Text3->clear();
    Text2->clear();
    Text2->forgetHistory();
}

// One key press enters both signs: 20, this key and 50 leave "20%*50" in the entry line.
void TrelkPro::Cpourcent_Click()
{
    appendToEntry(QStringLiteral("%*"));
}

void TrelkPro::Cpourcent2_Click()
{
    appendToEntry(QStringLiteral("%"));
}

void TrelkPro::Carree_Click()
{
    appendToEntry(QStringLiteral("²"));
}

// The root is written as the letter v in the entry, although the key shows a drawn sign.
void TrelkPro::Cracine_Click()
{
    appendToEntry(QStringLiteral("v"));
}

// Enters the same "-" as the minus key, so the entry text does not tell the two keys apart.
void TrelkPro::Cmn_Click()
{
    appendToEntry(QStringLiteral("-"));
}

void TrelkPro::Cpi_Click()
{
    appendToEntry(QStringLiteral("pi"));
}

void TrelkPro::exp_Click()
{
    appendToEntry(QStringLiteral("^"));
}

// The opening parenthesis comes with the name, and the user closes it. The order must match the Cs
// rows: Cos 0, Tan 1, Sin 2.
void TrelkPro::Cs_Click(int Index)
{
    // Acs, Atn and Asn (3 to 5) append nothing.
    static const std::array<QString, 3> calls{QStringLiteral("cos("), QStringLiteral("tan("),
                                              QStringLiteral("sin(")};
    if (Index >= 0 && Index < int(calls.size()))
        appendToEntry(calls[Index]);
}

void TrelkPro::Cprint_Click()
{
    PrinTT();
}

void TrelkPro::CSave_Click()
{
    Savy();
}

// Runs at each change of Text3, and m_shownTape tells it which part is already on display.
void TrelkPro::Text3_Change()
{
    // The tape only grows between clears: adding the new text keeps each "=" as cheap on a
    // long tape as on a short one. Inserted CR LF becomes a line break, as in setPlainText.
    const QString tape = Text3->text();
    // After "\r\n2+3=5", 7 characters, a tape of "\r\n2+3=5\r\n1+1=2" inserts only what follows
    // the seventh. An empty m_shownTape is a prefix of any text, so it is sent to setPlainText
    // explicitly.
    if (!m_shownTape.isEmpty() && tape.startsWith(m_shownTape)) {
        // A cursor of its own, so text that the user has selected in the display is not replaced.
        QTextCursor end(Textchiffre->document());
        end.movePosition(QTextCursor::End);
        end.insertText(tape.mid(m_shownTape.size()));
    } else {
        Textchiffre->setPlainText(tape);
    }
    // Updated on both paths; a stale value would make the next insertion start at the wrong place.
    m_shownTape = tape;
}

// Prints the stored tape through a module loaded on demand. Cancelling the dialog ends it without
// a message.
void TrelkPro::PrinTT()
{
    ensureBuilt();
    const Result<const PrintModule*> loaded = LoadPrintModule();
    if (!loaded.ok()) {
        ShowMessage(this, Message::PrintTitle, {Message::TapeNotPrinted, {loaded.error}});
        return;
    }
    const PrintModule* print = loaded.value;
    // Made once and kept, so the dialog opens with the previous choice. The deleter carries the
    // module that created the printer.
    if (!m_printer)
        m_printer = PrinterHandle(print->createPrinter(), PrinterDeleter{print});
    if (!Dialogs().choosePrinter(this, *m_printer))
        return;
    // Asked only after the dialog, as the choice made there decides which printer is meant.
    if (!print->printerReady(*m_printer)) {
        ShowMessage(this, Message::PrintTitle, {Message::NoPrinter, {}});
        return;
    }
    // The added line end closes the last line, since the tape has its breaks before the lines.
    reportPrint(print->printTape(*m_printer, Text3->text() + QStringLiteral("\r\n")));
}

// Takes outcomes from PrinTT and from followPrintJobs alike; a Queued one puts its job on the
// watch list, so the next tick asks again.
void TrelkPro::reportPrint(const PrintOutcome& outcome)
{
    switch (outcome.state) {
    case PrintOutcome::State::Done:
        break;
    case PrintOutcome::State::Failed:
        ShowMessage(this, Message::PrintTitle, {Message::TapeNotPrinted, {outcome.reason}});
        break;
    case PrintOutcome::State::Queued:
        // A job number already on the list is not added twice, so each is asked about once a tick.
        if (!m_printJobs.contains(outcome.job))
            m_printJobs.append(outcome.job);
        // One timer serves all jobs. It is made for the first queued job and afterwards only
        // stopped and restarted.
        if (!m_printWatch) {
            m_printWatch = new QTimer(this);
            m_printWatch->setObjectName(QStringLiteral("printJobWatch"));
            m_printWatch->setInterval(500);
            connect(m_printWatch, &QTimer::timeout, this, &TrelkPro::followPrintJobs);
        }
        m_printWatch->start();
        break;
    }
}

void TrelkPro::followPrintJobs()
{
    // Only a job that was queued brings this here, so the module is loaded.
    const PrintModule* print = LoadPrintModule().value;
    // The list is emptied first because reportPrint puts back the jobs still queued. With 7 and 9
    // on it, 7 done and 9 waiting, it ends as just 9.
    const QList<int> jobs = std::exchange(m_printJobs, {});
    for (const int job : jobs)
        reportPrint(print->followJob(job));
    // Nothing came back, so the ticking ends until another job is queued.
    if (m_printJobs.isEmpty())
        m_printWatch->stop();
}

// Writes the same text that PrinTT prints, line ends included.
void TrelkPro::Savy()
{
    ensureBuilt();
    // An empty name means that no file was chosen, and the last name is kept for next time.
    const QString fileName = Dialogs().saveFileName(this, m_lastSaveName);
    if (fileName.isEmpty())
        return;
    // Remembered before the write, so after a failure the dialog still offers this name.
    m_lastSaveName = fileName;
    UserMessage error;
    // UTF-8 can hold the "²" that the square key puts in an entry.
    if (!WriteTapeFile(fileName, (Text3->text() + QStringLiteral("\r\n")).toUtf8(), &error))
        ShowMessage(this, Message::SaveTitle, error);
}

} // namespace Trelk
