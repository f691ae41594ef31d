#include "converter/Converter.h"

#include "converter/ConverterMessage.h"
#include "engine/DecimalSeparator.h"
#include "engine/NumberText.h"
#include "settings/FAbout.h"
#include "settings/Fconv.h"
#include "common/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <algorithm>
#include <array>
#include <string_view>

namespace Trelk {

namespace {

enum class Kind
{
    Frame,
    TextBox,
    ComboBox
};

struct ControlRow
{
    const char* name;
    Kind kind;
    const char16_t* text;
    int left, top, width, height; // twips; inside Frame1 for all but Frame1 itself
    int tabIndex;
    const char* accessibleName;
};

// Twelve hyphens between "etc..." and "€".
constexpr std::array<ControlRow, 4> controls{{
    {"Frame1", Kind::Frame, u"Converter -°C °F cm m² etc...------------€ $ £ etc...", 360, 240,
     4695, 1215, 0, nullptr},
    {"Textchiffre", Kind::TextBox, u"1", 120, 240, 4455, 375, 3, "Amount"},
    {"Combo1", Kind::ComboBox, u"Select...", 120, 720, 2175, 360, 1, "Currency"},
    {"Combo2", Kind::ComboBox, u"Select...", 2400, 720, 2175, 360, 2, "Units"},
}};

constexpr int panelWidth = 5250;
constexpr int panelHeight = 1605;
// The frame lines around Frame1: left, top, right, bottom.
constexpr int lineLeft = 120, lineTop = 120, lineRight = 5160, lineBottom = 1560;
constexpr double listFontPoints = 9.75;

} // namespace

Converter::Converter(QWidget* parent) : QWidget(parent)
{
    std::array<QWidget*, controls.size()> widgets{};
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlRow& row = controls[i];
        const QString text = QString::fromUtf16(row.text);
        QWidget* widget = nullptr;
        switch (row.kind) {
        case Kind::Frame:
            Frame1 = new QGroupBox(text, this);
            widget = Frame1;
            break;
        case Kind::TextBox:
            Textchiffre = new QLineEdit(text, Frame1);
            widget = Textchiffre;
            break;
        case Kind::ComboBox: {
            auto* list = new QComboBox(Frame1);
            list->setEditable(true);
            list->setInsertPolicy(QComboBox::NoInsert);
            list->lineEdit()->setPlaceholderText(text);
            list->setEditText(text);
            QFont font = QApplication::font();
            font.setPointSizeF(listFontPoints);
            list->setFont(font);
            // The wheel would pick entries, and so convert, when the pointer merely
            // passes over a closed list.
            list->installEventFilter(this);
            if (std::string_view(row.name) == "Combo1")
                Combo1 = list;
            else
                Combo2 = list;
            widget = list;
            break;
        }
        }
        widget->setObjectName(QString::fromLatin1(row.name));
        widget->setGeometry(twipsRect(row.left, row.top, row.width, row.height));
        if (row.accessibleName)
            widget->setAccessibleName(QString::fromLatin1(row.accessibleName));
        widgets[i] = widget;
    }

    std::array<std::size_t, controls.size()> byTabIndex{};
    for (std::size_t i = 0; i < byTabIndex.size(); ++i)
        byTabIndex[i] = i;
    std::sort(byTabIndex.begin(), byTabIndex.end(), [](std::size_t a, std::size_t b) {
        return controls[a].tabIndex < controls[b].tabIndex;
    });
    QWidget* previous = nullptr;
    for (const std::size_t i : byTabIndex) {
        if (widgets[i]->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous)
            setTabOrder(previous, widgets[i]);
        previous = widgets[i];
    }

    setMinimumSize(twips(panelWidth), twips(panelHeight));
    resize(twips(panelWidth), twips(panelHeight));

    // Activation, not a change of text: choosing the shown entry again converts again,
    // and typing into a list converts nothing.
    connect(Combo1, &QComboBox::activated, this, &Converter::Combo1_Click);
    connect(Combo2, &QComboBox::activated, this, &Converter::Combo2_Click);

    ComboTx();
    ComboTx2();
    FAbout::Instance().Verif();
}

QSize Converter::sizeHint() const
{
    return QSize(twips(panelWidth), twips(panelHeight));
}

void Converter::ComboTx()
{
    fillList(Combo1, CurrencyCatalogue());
    Fconv::Instance().Form_Load();
}

void Converter::ComboTx2()
{
    fillList(Combo2, UnitCatalogue());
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
    const char16_t separator = LocaleDecimalSeparator();
    const QString amountText = Textchiffre->text();

    if (entry->operation == Operation::Mco2) {
        const ConversionResult<QString> result = Mco2(entry->selector, amountText);
        if (!result.ok()) {
            ShowConverterMessage(this, result.error);
            return;
        }
        Textchiffre->setText(result.value);
        return;
    }

    const ConversionResult<double> amount = readAmount(amountText, separator);
    if (!amount.ok()) {
        ShowConverterMessage(this, amount.error);
        return;
    }
    const ConversionResult<double> result = run(*entry, amount.value);
    if (!result.ok()) {
        ShowConverterMessage(this, result.error);
        return;
    }
    // + 0.0 turns a negative zero into zero, which has no minus sign.
    Textchiffre->setText(QString::fromStdU16String(NumberToText(result.value + 0.0, separator)));
}

void Converter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const int left = twips(lineLeft), top = twips(lineTop);
    const int right = twips(lineRight), bottom = twips(lineBottom);
    painter.drawLine(left, top, right, top);
    painter.drawLine(right, top, right, bottom);
    painter.drawLine(right, bottom, left, bottom);
    painter.drawLine(left, bottom, left, top);
}

bool Converter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel && (watched == Combo1 || watched == Combo2))
        return true;
    return QWidget::eventFilter(watched, event);
}

} // namespace Trelk
