#include "converter/Converter.h"

#include "common/DecimalSeparator.h"
#include "converter/AmountBox.h"
#include "converter/Conversions.h"
#include "settings/FAbout.h"
#include "settings/Fconv.h"
#include "settings/StoredLanguage.h"
#include "widgets/Announcement.h"
#include "widgets/ControlTable.h"
#include "widgets/PageFocus.h"
#include "widgets/UserMessages.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <utility>

namespace Trelk {

namespace {

enum class Kind
{
    Frame,
    TextBox,
    ComboBox
};

constexpr int panelWidth = 5250;
constexpr int panelHeight = 1605;
using Row = ControlRow<Converter, Kind>;

// The frame lines around Frame1: left, top, right, bottom.
constexpr int lineLeft = 120, lineTop = 120, lineRight = 5160, lineBottom = 1560;
constexpr double listFontPoints = 9.75;

// An editable list in `frame` that shows `caption` until an entry is chosen; `keyFilter`
// sees its keys.
QComboBox* makeList(const QString& caption, QWidget* frame, QObject* keyFilter)
{
    auto* list = new QComboBox(frame);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->lineEdit()->setPlaceholderText(caption);
    list->setEditText(caption);
    list->setFont(resized(QApplication::font(), listFontPoints));
    // Only a click or Return in the open list chooses: the wheel and the arrow keys on a
    // closed list, a completed text and a text that matches an entry when the field
    // loses the focus would all convert.
    list->installEventFilter(keyFilter);
    list->setCompleter(nullptr);
    QObject::disconnect(list->lineEdit(), &QLineEdit::editingFinished, list, nullptr);
    return list;
}

} // namespace

Converter::Converter(QWidget* parent, Build build) : PageLifecycle(parent)
{
    setMinimumSize(twips(panelWidth), twips(panelHeight));
    resize(twips(panelWidth), twips(panelHeight));
    if (build == Build::Now)
        ensureBuilt();
    // What ComboTx reads and writes, whenever the lists are filled.
    Fconv::Instance().Form_Load();
    FAbout::Instance().Verif();
}

void Converter::buildControls()
{
    // Twelve hyphens between "etc..." and "€".
    // clang-format off
    static constexpr Row controls[] = {
        {into<&Converter::Frame1>, "Frame1", -1, Kind::Frame,
         u"Converter -°C °F cm m² etc...------------€ $ £ etc...", {360, 240, 4695, 1215}},
        {into<&Converter::Textchiffre>, "Textchiffre", -1, Kind::TextBox, u"1", {120, 240, 4455, 375}},
        {into<&Converter::Combo1>, "Combo1", -1, Kind::ComboBox, u"Select...", {120, 720, 2175, 360}, nullptr, "Currency"},
        {into<&Converter::Combo2>, "Combo2", -1, Kind::ComboBox, u"Select...", {2400, 720, 2175, 360}, nullptr, "Units"},
    };
    // clang-format on
    Trelk::buildControls(*this, controls, [this](const Row& row) -> QWidget* {
        const QString text = QString::fromUtf16(row.caption);
        switch (row.kind) {
        case Kind::Frame:
            return new QGroupBox(text, this);
        case Kind::TextBox:
            return new AmountBox(text, Frame1);
        case Kind::ComboBox:
            break;
        }
        return makeList(text, Frame1, this);
    });
    // The tab order of the layout: the two lists, then the amount. Yet the amount is where a
    // person types first: it takes the focus when the page is chosen.
    setTabOrder(Combo1, Combo2);
    setTabOrder(Combo2, Textchiffre);
    MarkPageFocus(Textchiffre);

    labelLists();
    renewLanguage();
    chooseOnActivation();
    fillList(Combo1, CurrencyCatalogue());
    fillList(Combo2, UnitCatalogue());
    // Built after the panel may have been shown: the frame shows with it all the same.
    Frame1->show();
}

void Converter::labelLists()
{
    m_currencyLabel = new QLabel(Frame1);
    m_unitLabel = new QLabel(Frame1);
    for (auto [label, list] :
         {std::pair{m_currencyLabel, Combo1}, std::pair{m_unitLabel, Combo2}}) {
        label->setObjectName(list->objectName() + QStringLiteral("Label"));
        label->setBuddy(list);
        label->hide();
    }
}

void Converter::chooseOnActivation()
{
    // Activation, not a change of text: choosing the shown entry again converts again,
    // and typing into a list converts nothing. One opening of a list is one choice: while a
    // screen reader listens, Qt's accessibility bridge holds each key press back and
    // delivers it again later, and the Return that chose an entry then reaches the closed
    // list a second time and would choose again.
    for (QComboBox* list : {Combo1, Combo2})
        list->view()->window()->installEventFilter(this);
    connect(Combo1, &QComboBox::activated, this, [this] {
        if (std::exchange(m_openList, nullptr) == Combo1)
            Combo1_Click();
    });
    connect(Combo2, &QComboBox::activated, this, [this] {
        if (std::exchange(m_openList, nullptr) == Combo2)
            Combo2_Click();
    });
}

void Converter::showEvent(QShowEvent* event)
{
    PageLifecycle::showEvent(event);
    // What is typed first replaces the amount shown, however the focus comes back to it.
    if (!event->spontaneous())
        Textchiffre->selectAll();
}

void Converter::renewLanguage()
{
    const char language = StoredLanguage::MessageLanguage();
    m_currencyLabel->setText(MessageText(Message::CurrencyList, language));
    m_unitLabel->setText(MessageText(Message::UnitList, language));
    // Qt tells screen readers of a new name even when it is the same.
    const QString amount = MessageText(Message::Amount, language);
    if (Textchiffre->accessibleName() != amount)
        Textchiffre->setAccessibleName(amount);
}

QSize Converter::sizeHint() const
{
    return QSize(twips(panelWidth), twips(panelHeight));
}

void Converter::ComboTx()
{
    if (built())
        fillList(Combo1, CurrencyCatalogue());
    else
        ensureBuilt();
    Fconv::Instance().Form_Load();
}

void Converter::ComboTx2()
{
    if (built())
        fillList(Combo2, UnitCatalogue());
    else
        ensureBuilt();
}

void Converter::fillList(QComboBox* list, std::span<const CatalogueEntry> catalogue)
{
    const QString shown = list->currentText();
    const int current = list->currentIndex();
    for (const CatalogueEntry& entry : catalogue)
        list->addItem(QString::fromUtf16(entry.text));
    // Adding to an empty list selects its first entry; the list keeps showing what it
    // showed before.
    list->setCurrentIndex(current);
    list->setEditText(shown);
}

void Converter::Combo1_Click()
{
    convert(Combo1, CurrencyCatalogue());
}

void Converter::Combo2_Click()
{
    convert(Combo2, UnitCatalogue());
}

void Converter::convert(QComboBox* list, std::span<const CatalogueEntry> catalogue)
{
    const CatalogueEntry* entry = FindCatalogueEntry(catalogue, list->currentText());
    if (!entry)
        return;
    const Result<QString> result = Conversions::Convert(
        *entry, Textchiffre->text(), Conversions::MoneyIniRates(), LocaleDecimalSeparator());
    if (!result.ok()) {
        ShowMessage(this, Message::ConverterTitle, result.error);
        return;
    }
    Textchiffre->setText(result.value);
    Announce(list, result.value);
}

void Converter::paintEvent(QPaintEvent*)
{
    drawFrame(*this, lineLeft, lineTop, lineRight, lineBottom);
}

bool Converter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        for (QComboBox* list : {Combo1, Combo2})
            if (watched == list->view()->window())
                m_openList = list;
    }
    if (watched != Combo1 && watched != Combo2)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::Wheel)
        return true;
    if (event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            static_cast<QComboBox*>(watched)->showPopup();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

Result<double> Converter::Mco(double vlc, double Y) const
{
    return Conversions::Mco(vlc, Y);
}

Result<QString> Converter::Mco2(const QVariant& vlc, const QVariant& Y) const
{
    return Conversions::Mco2(vlc, Y, Conversions::MoneyIniRates(), LocaleDecimalSeparator());
}

Result<double> Converter::Mco3(double vlc, double Y) const
{
    return Conversions::Mco3(vlc, Y, Conversions::MoneyIniRates(), LocaleDecimalSeparator());
}

Result<double> Converter::Mco4(double vlc, double Y) const
{
    return Conversions::Mco4(vlc, Y, Conversions::MoneyIniRates(), LocaleDecimalSeparator());
}

Result<double> Converter::Mco5(double vlc, double Y) const
{
    return Conversions::Mco5(vlc, Y, Conversions::MoneyIniRates(), LocaleDecimalSeparator());
}

Result<double> Converter::Mcn(double Vld, double W) const
{
    return Conversions::Mcn(Vld, W);
}

Result<double> Converter::Mcn2(double Vld, double W) const
{
    return Conversions::Mcn2(Vld, W);
}

} // namespace Trelk
