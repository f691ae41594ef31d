#pragma once

#include "common/Result.h"
#include "converter/Catalogue.h"
#include "widgets/PageLifecycle.h"

#include <QString>
#include <QVariant>
#include <QWidget>
#include <span>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace Trelk {

// The converter panel: currency and unit conversions of the amount box, in place.
class Converter : public PageLifecycle<QWidget>
{
    Q_OBJECT
public:
    // WhenShown builds the controls when the panel is first shown, Now at once; what the
    // panel reads and writes at creation happens in the constructor either way.
    enum class Build
    {
        Now,
        WhenShown
    };
    explicit Converter(QWidget* parent = nullptr, Build build = Build::Now);

    // Fill the currency list (and load Fconv), and the unit list; the lists are built first
    // where they are not.
    void ComboTx();
    void ComboTx2();

    // Convert the amount box by the entry just chosen in the currency or unit list.
    void Combo1_Click();
    void Combo2_Click();

    // The computing operations of Conversions, with the rates of Money.ini and the
    // locale's decimal separator.
    Result<double> Mco(double vlc, double Y) const;
    Result<QString> Mco2(const QVariant& vlc, const QVariant& Y) const;
    Result<double> Mco3(double vlc, double Y) const;
    Result<double> Mco4(double vlc, double Y) const;
    Result<double> Mco5(double vlc, double Y) const;
    Result<double> Mcn(double Vld, double W) const;
    Result<double> Mcn2(double Vld, double W) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // The editable lists build their drop-down views at once, about a megabyte of code and
    // data: a panel that starts hidden builds its controls when first shown.
    void buildControls() override;
    // Names the two lists and the amount for a screen reader in the shown language.
    void renewLanguage() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The unseen labels that name the two lists for a screen reader.
    void labelLists();
    // A list converts when an entry of its open drop-down is chosen.
    void chooseOnActivation();
    void fillList(QComboBox* list, std::span<const CatalogueEntry> catalogue);
    void convert(QComboBox* list, std::span<const CatalogueEntry> catalogue);

    QGroupBox* Frame1 = nullptr;
    QLineEdit* Textchiffre = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    // Never shown: on Linux a screen reader learns a list's name only from the labels that
    // name it as their buddy (the frame's caption is one, the same for both lists).
    QLabel* m_currencyLabel = nullptr;
    QLabel* m_unitLabel = nullptr;
    // The list whose drop-down was opened since the last choice.
    QComboBox* m_openList = nullptr;
};

} // namespace Trelk
