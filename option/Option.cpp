#include "option/Option.h"

#include "common/DecimalSeparator.h"
#include "common/ProgramFolder.h"
#include "engine/NumberText.h"
#include "option/NamedGroup.h"
#include "option/OptionPictures.h"
#include "option/ReferenceRatesDialog.h"
#include "option/SaveWait.h"
#include "settings/FAbout.h"
#include "settings/Fconv.h"
#include "settings/LibraryState.h"
#include "settings/Profile.h"
#include "settings/RateGrid.h"
#include "settings/StoredLanguage.h"
#include "widgets/ControlTable.h"
#include "widgets/FocusStyle.h"
#include "widgets/InterfaceFont.h"
#include "widgets/UserMessages.h"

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
#include <QStyleOptionButton>
#include <QValidator>
#include <algorithm>
#include <cmath>
#include <utility>

namespace Trelk {

namespace {

enum class Kind
{
    Frame,
    Header,
    RowLabel,
    RateBox,
    LanguageButton,
    Picture,
    Button,
    RatesButton
};

using Row = ControlRow<Option, Kind>;

// The rectangle that the panel's four lines draw around its content.
constexpr int borderLeft = 120, borderTop = 120, borderRight = 4680, borderBottom = 4440;

QString text(const char16_t* s)
{
    return QString::fromUtf16(s);
}

// The word 日本語 at 36 by 12 logical pixels in `color`. Only its shape is stored, rendered
// ahead of time: drawing it from a Japanese font would load that font, about a megabyte, at
// start, since this page shows first.
QPixmap japanesePicture(const QColor& color)
{
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QImage picture = (ratio > 1 ? JapaneseWordAt2x : JapaneseWord).image();
    QPainter painter(&picture);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(picture.rect(), color);
    painter.end();
    picture.setDevicePixelRatio(picture.width() / 36.0);
    return QPixmap::fromImage(std::move(picture));
}

// The places were drawn for a narrower 8-point face than most systems have: squeeze a
// caption that would otherwise be cut.
void fitCaption(QLabel* label)
{
    QFont font = label->font();
    font.setStretch(FittingStretch(font, label->text(), label->width()));
    label->setFont(font);
}

// The same for a button's caption of one or more lines, in the room its frame and margins
// leave: the widest line decides.
void fitCaption(QPushButton* button)
{
    QFont font = button->font();
    font.setStretch(QFont::AnyStretch);
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = QStringLiteral("x");
    const QSize needed = button->style()->sizeFromContents(
        QStyle::CT_PushButton, &option, QSize(1000, button->fontMetrics().height()), button);
    const int room = button->width() - (needed.width() - 1000);
    const QFontMetrics metrics(font);
    QString widest;
    for (const QString& line : button->text().split(u'\n'))
        if (metrics.horizontalAdvance(line) > metrics.horizontalAdvance(widest))
            widest = line;
    font.setStretch(FittingStretch(font, widest, room));
    button->setFont(font);
}

// A rate is a number: no box needs more room than a long one takes. A longer value read
// from Money.ini is still shown (and saved again) whole.
constexpr int RateMaxLength = 40;

// A rate is one line: a line break or NUL that comes with pasted or composed text is
// dropped, nothing else is touched, and the cursor keeps its place in what remains.
class OneLineValidator final : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override
    {
        qsizetype kept = 0;
        int droppedBeforeCursor = 0;
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QChar c = input.at(i);
            if (c == u'\r' || c == u'\n' || c == u'\0') {
                if (i < pos)
                    ++droppedBeforeCursor;
                continue;
            }
            input[kept++] = c;
        }
        input.truncate(kept);
        pos -= droppedBeforeCursor;
        return Acceptable;
    }
};

// The grid's controls stand in Frame1, which comes first.
// clang-format off
constexpr Row panelControls[] = {
    {into<&Option::Frame1>, "Frame1", -1, Kind::Frame, u"", {240, 240, 4335, 2295}},
    {into<&Option::Label4>, "Label4", 0, Kind::Header, u"€", {1560, 120, 255, 255}},
    {into<&Option::Label4>, "Label4", 1, Kind::Header, u"$", {2640, 120, 255, 255}},
    {into<&Option::Label4>, "Label4", 2, Kind::Header, u"¥", {3480, 120, 255, 255}},
    {into<&Option::Label1>, "Label1", 0, Kind::RowLabel, u"", {120, 360, 1215, 255}},
    {into<&Option::Label1>, "Label1", 1, Kind::RowLabel, u"", {120, 720, 1215, 255}},
    {into<&Option::Label1>, "Label1", 2, Kind::RowLabel, u"", {120, 1080, 1215, 255}},
    {into<&Option::Label1>, "Label1", 3, Kind::RowLabel, u"", {120, 1440, 1215, 255}},
    {into<&Option::Label1>, "Label1", 4, Kind::RowLabel, u"", {120, 1800, 1215, 255}},
    {into<&Option::Text1>, "Text1", 0, Kind::RateBox, u"", {1440, 360, 855, 285}},
    {into<&Option::Text1>, "Text1", 1, Kind::RateBox, u"", {1440, 720, 855, 285}},
    {into<&Option::Text1>, "Text1", 2, Kind::RateBox, u"", {1440, 1080, 855, 285}},
    {into<&Option::Text1>, "Text1", 3, Kind::RateBox, u"", {1440, 1440, 855, 285}},
    {into<&Option::Text1>, "Text1", 4, Kind::RateBox, u"", {1440, 1800, 855, 285}},
    {into<&Option::Text2>, "Text2", 0, Kind::RateBox, u"", {2400, 360, 855, 285}},
    {into<&Option::Text2>, "Text2", 1, Kind::RateBox, u"", {2400, 720, 855, 285}},
    {into<&Option::Text2>, "Text2", 2, Kind::RateBox, u"", {2400, 1080, 855, 285}},
    {into<&Option::Text2>, "Text2", 3, Kind::RateBox, u"", {2400, 1440, 855, 285}},
    {into<&Option::Text2>, "Text2", 4, Kind::RateBox, u"", {2400, 1800, 855, 285}},
    {into<&Option::Text3>, "Text3", 0, Kind::RateBox, u"", {3360, 360, 855, 285}},
    {into<&Option::Text3>, "Text3", 1, Kind::RateBox, u"", {3360, 720, 855, 285}},
    {into<&Option::Text3>, "Text3", 2, Kind::RateBox, u"", {3360, 1080, 855, 285}},
    {into<&Option::Text3>, "Text3", 3, Kind::RateBox, u"", {3360, 1440, 855, 285}},
    {into<&Option::Text3>, "Text3", 4, Kind::RateBox, u"", {3360, 1800, 855, 285}},
    {into<&Option::OLang>, "OLang", 0, Kind::LanguageButton, u"Option1", {360, 2640, 1815, 255}},
    {into<&Option::OLang>, "OLang", 1, Kind::LanguageButton, u"Option1", {360, 2880, 1815, 255}},
    {into<&Option::OLang>, "OLang", 2, Kind::LanguageButton, u"Option1", {360, 3120, 1815, 255}},
    {into<&Option::OLang>, "OLang", 3, Kind::LanguageButton, u"Option1", {360, 3360, 1815, 255}},
    {into<&Option::OLang>, "OLang", 4, Kind::LanguageButton, u"Option1", {360, 3600, 1815, 255}},
    {into<&Option::OLang>, "OLang", 5, Kind::LanguageButton, u"Option1", {360, 3840, 1815, 255}},
    {into<&Option::OLang>, "OLang", 6, Kind::LanguageButton, u"Japanese", {360, 4080, 1095, 255}},
    {into<&Option::Image1>, "Image1", -1, Kind::Picture, u"", {1440, 4080, 540, 180}},
    {into<&Option::Command1>, "Command1", 0, Kind::Button, u"Command1", {3480, 2640, 1095, 375}},
    {into<&Option::Command1>, "Command1", 1, Kind::Button, u"Command1", {3480, 3120, 1095, 375}},
    {into<&Option::ReferenceRates>, "ReferenceRates", -1, Kind::RatesButton, u"", {3480, 3720, 1095, 600}},
};
// clang-format on

// The control of one row of the table; a language button joins `languages`.
QWidget* makeControl(const Row& row, Option& panel, QButtonGroup& languages)
{
    const QString caption = text(row.caption);
    switch (row.kind) {
    case Kind::Frame:
        return new QGroupBox(caption, &panel);
    case Kind::Header: {
        auto* label = new QLabel(caption, panel.Frame1);
        label->setFont(resized(panel.font(), 8, true));
        return label;
    }
    case Kind::RowLabel:
        return new QLabel(caption, panel.Frame1);
    case Kind::RateBox: {
        // The longest rate it takes is set with its rate (loadGrid).
        auto* box = new QLineEdit(caption, panel.Frame1);
        box->setValidator(new OneLineValidator(box));
        return box;
    }
    case Kind::LanguageButton: {
        auto* button = new QRadioButton(caption, &panel);
        languages.addButton(button, row.index);
        return button;
    }
    case Kind::Picture: {
        auto* picture = new QLabel(&panel);
        picture->setPixmap(japanesePicture(panel.palette().color(QPalette::WindowText)));
        picture->setAccessibleName(QStringLiteral("Japanese"));
        picture->setCursor(Qt::PointingHandCursor);
        picture->installEventFilter(&panel);
        return picture;
    }
    case Kind::RatesButton: {
        auto* button = new QPushButton(caption, &panel);
        QObject::connect(button, &QPushButton::clicked, &panel,
                         [panel = &panel] { panel->ReferenceRates_Click(); });
        return button;
    }
    case Kind::Button:
        break;
    }
    auto* button = new QPushButton(caption, &panel);
    QObject::connect(button, &QPushButton::clicked, &panel,
                     [panel = &panel, index = row.index] { panel->Command1_Click(index); });
    return button;
}

} // namespace

Option::Option(QWidget* parent) : PageLifecycle(parent)
{
    ensureBuilt();

    FAbout::Instance().Verif();
    loadGrid();
    OptCaption();
    Preactive();
    renewLanguage();
}

void Option::buildControls()
{
    // The classic panel font was 8 point; keep its size with the system's sans-serif.
    setFont(resized(font(), 8));

    m_olangGroup = new QButtonGroup(this);
    m_olangGroup->setExclusive(true);
    Trelk::buildControls(*this, panelControls,
                         [this](const Row& row) { return makeControl(row, *this, *m_olangGroup); });

    // A mark set from code runs the handler too, but only when the mark changes.
    connect(m_olangGroup, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        placeLanguageTabStop();
        if (checked)
            OLang_Click(id);
    });

    groupLanguageButtons();
    nameRateBoxes();
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 5; ++row)
            connect(rateBoxes(column)[row], &QLineEdit::textChanged, this,
                    [this, column, row] { describeRateBox(column, row); });
    }
}

void Option::groupLanguageButtons()
{
    // The buttons move into the group where they stand; the group has no frame or
    // background, and lies under the Japanese picture, which its rectangle covers.
    QRect languageArea;
    for (QRadioButton* button : OLang)
        languageArea |= button->geometry();
    m_languageGroup = new NamedGroup(this);
    m_languageGroup->setObjectName(QStringLiteral("LanguageGroup"));
    m_languageGroup->setGeometry(languageArea);
    m_languageGroup->stackUnder(Image1);
    for (QRadioButton* button : OLang) {
        const QPoint place = button->pos() - languageArea.topLeft();
        button->setParent(m_languageGroup);
        button->move(place);
        button->show();
    }
}

void Option::nameRateBoxes()
{
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 5; ++row)
            rateBoxes(column)[row]->setAccessibleName(text(RateRowCaptions[row]) + u' ' +
                                                      Label4[column]->text());
    }
}

void Option::describeRateBox(int column, int row)
{
    QLineEdit* box = rateBoxes(column)[row];
    const char language = StoredLanguage::MessageLanguage();
    const QString meaning =
        MessageText(Message(int(Message::RateBoxMoneyDollarsUS) + column * 5 + row), language);
    // An empty box is a rate not entered yet, as on a first start: the converter says so
    // when it needs it.
    const QString text = box->text();
    bool usable = text.trimmed().isEmpty();
    if (!usable) {
        const std::optional<double> rate =
            RateTextToNumber(text.toStdU16String(), LocaleDecimalSeparator());
        usable = rate && std::isfinite(*rate) && *rate > 0.0;
    }
    const QString description =
        usable ? meaning : UserMessage{Message::RateBoxNotRate, {meaning}}.text(language);
    SetAttentionMark(box, !usable);
    box->setToolTip(description);
    box->setAccessibleDescription(description);
}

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

    Fconv& conv = Fconv::Instance();
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 5; ++row) {
            QLineEdit* box = rateBoxes(column)[row];
            const QString rate = conv.LireINI(text(RateSections[column]), text(RateKeys[row]));
            box->setMaxLength(std::max(RateMaxLength, int(rate.size())));
            box->setText(rate);
        }
    }
}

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
    if (m_wait)
        return;
    QWidget* const top = window();
    SaveWait wait(this);
    m_wait = &wait;
    Message title{};
    UserMessage why;
    const bool saved = writeSettings(&title, &why);
    const bool closeWanted = wait.end();
    m_wait = nullptr;

    if (!saved) {
        // The window stays open, whatever was asked meanwhile, with the reason.
        ShowMessage(this, title, why);
        return;
    }
    FAbout::Instance().Verif();
    refreshCaptions();
    // The page shows what the file holds now.
    loadGrid();
    if (closeWanted)
        QMetaObject::invokeMethod(top, &QWidget::close, Qt::QueuedConnection);
}

void Option::Image1_Click()
{
    Fconv& conv = Fconv::Instance();
    conv.OLang_Click(6);
    conv.SetOLang(6, true);
    markOLang(6);
}

QVariant Option::Preactive()
{
    const Fconv& conv = Fconv::Instance();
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
    if (m_wait)
        return;
    if (Index == 0) {
        sav(); // refreshes the captions itself once everything is written
    } else if (Index == 1) {
        NoSav();
        refreshCaptions();
    }
}

void Option::ReferenceRates_Click()
{
    if (m_wait)
        return;
    std::array<QString, 15> current;
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 5; ++row)
            current[column * 5 + row] = rateBoxes(column)[row]->text();
    }
    auto* dialog = new ReferenceRatesDialog(current, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        const std::optional<Trelk::ReferenceRates>& rates = dialog->rates();
        if (!rates)
            return;
        for (int column = 0; column < 3; ++column) {
            for (int row = 0; row < 5; ++row) {
                const std::optional<QString>& value = rates->values[column * 5 + row];
                if (!value)
                    continue;
                QLineEdit* box = rateBoxes(column)[row];
                box->setMaxLength(std::max(box->maxLength(), int(value->size())));
                box->setText(*value);
            }
        }
    });
    // Modal to the window, without an event loop of its own.
    dialog->open();
}

// Writes the fifteen rates to Money.ini in one replacement, then the pending language to
// Tessel.ini. When Money.ini cannot be written nothing is written at all; either way the
// boxes and the pending choice stay as they are so that pressing Save again can succeed.
// What is written is what the page held when the save began.
bool Option::writeSettings(Message* title, UserMessage* why)
{
    QList<Profile::Entry> rates;
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 5; ++row)
            rates.append({text(RateSections[column]).toUtf8(), text(RateKeys[row]).toUtf8(),
                          rateBoxes(column)[row]->text().toUtf8()});
    }
    const int code = State().CodeLangue;
    const auto whileWaiting = [this] { m_wait->wait(); };

    const QString ratesPath = SettingsFileToWrite(SettingsFile::Money, whileWaiting);
    UserMessage error;
    if (!Profile::writeEntries(ratesPath, rates, &error, whileWaiting)) {
        *title = Message::SettingsTitle;
        *why = {Message::SettingsNotSaved,
                {QDir::toNativeSeparators(ratesPath), MessageArgument::sentence(error)}};
        return false;
    }

    if (code >= 10 && code <= 16 && !StoredLanguage::Store(code - 10, &error, whileWaiting)) {
        const QString languagePath = SettingsFileToWrite(SettingsFile::Tessel, whileWaiting);
        *title = Message::LanguageTitle;
        *why = {Message::LanguageNotSaved,
                {QDir::toNativeSeparators(ratesPath), QDir::toNativeSeparators(languagePath),
                 MessageArgument::sentence(error)}};
        return false;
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
    renewLanguage();
}

void Option::renewLanguage()
{
    const char language = StoredLanguage::MessageLanguage();
    m_languageGroup->setAccessibleName(MessageText(Message::LanguageGroup, language));
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 5; ++row)
            describeRateBox(column, row);
    }
    // The caption takes two lines, so that it needs no squeezing; the name is the dialog's.
    ReferenceRates->setText(MessageText(Message::ReferenceRatesButton, language));
    ReferenceRates->setAccessibleName(MessageText(Message::ReferenceRatesTitle, language));
    fitCaption(ReferenceRates);
}

// Marks the stored language's button (none when nothing valid is stored) and makes it
// the pending choice again, dropping a choice that was not saved.
void Option::showStoredLanguage()
{
    const int index = StoredLanguage::Index();
    markOLang(index);
    State().CodeLangue = index >= 0 ? index + 10 : 0;
}

// Tab reaches the group at its marked button, the first while none is marked; the arrow
// keys walk the buttons whatever their focus policy.
void Option::placeLanguageTabStop()
{
    const int stop = std::max(m_olangGroup->checkedId(), 0);
    for (int i = 0; i < int(OLang.size()); ++i)
        OLang[i]->setFocusPolicy(i == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

void Option::markOLang(int Index)
{
    if (Index >= 0) {
        OLang[Index]->setChecked(true);
        return;
    }
    m_olangGroup->setExclusive(false);
    for (QRadioButton* button : OLang)
        button->setChecked(false);
    m_olangGroup->setExclusive(true);
}

QSize Option::sizeHint() const
{
    return {twips(borderRight + borderLeft), twips(borderBottom + borderTop)};
}

QSize Option::minimumSizeHint() const
{
    return sizeHint();
}

bool Option::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            Image1->rect().contains(mouse->position().toPoint())) {
            Image1_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Option::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    drawFrame(*this, borderLeft, borderTop, borderRight, borderBottom);
}

} // namespace Trelk
