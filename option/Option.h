#pragma once

#include "common/MessageText.h"
#include "widgets/PageLifecycle.h"

#include <QString>
#include <QVariant>
#include <QWidget>
#include <array>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Trelk {

class SaveWait;

// The settings panel: the currency-rate editor and the interface language choice.
class Option : public PageLifecycle<QWidget>
{
    Q_OBJECT
public:
    explicit Option(QWidget* parent = nullptr);

    void OptCaption();
    void NoSav();
    void OLang_Click(int Index);
    void sav();
    void Image1_Click();
    QVariant Preactive();
    void Newpath(const QString& filepath);
    void Command1_Click(int Index);
    // Opens the reference-rates dialog; what it puts into the grid waits there for OK.
    void ReferenceRates_Click();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    QGroupBox* Frame1 = nullptr;
    std::array<QLabel*, 3> Label4{};
    std::array<QLabel*, 5> Label1{};
    std::array<QLineEdit*, 5> Text1{};
    std::array<QLineEdit*, 5> Text2{};
    std::array<QLineEdit*, 5> Text3{};
    std::array<QRadioButton*, 7> OLang{};
    QLabel* Image1 = nullptr;
    std::array<QPushButton*, 2> Command1{};
    // Opens the dialog that brings reference rates into the grid.
    QPushButton* ReferenceRates = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The panel is the page shown first: its controls are built with it.
    void buildControls() override;
    // Names the language buttons' group for a screen reader, and says what each rate box
    // holds, in the shown language.
    void renewLanguage() override;

private:
    // The rate boxes of one column of the grid, 0 to 2.
    std::array<QLineEdit*, 5>& rateBoxes(int column);
    // Moves the language buttons into the unseen group that names them.
    void groupLanguageButtons();
    // Names each rate box by its row and currency.
    void nameRateBoxes();
    // Says in the shown language what the box holds and marks it when its text is not a
    // positive number.
    void describeRateBox(int column, int row);
    void loadGrid();
    // False when a save was refused, with the title and the text of its message.
    bool writeSettings(Message* title, UserMessage* why);
    void refreshCaptions();
    void showStoredLanguage();
    void markOLang(int Index);
    void placeLanguageTabStop();

    QButtonGroup* m_olangGroup = nullptr;
    // Holds the language buttons, unseen: a screen reader names a group of radio buttons
    // by the control around them, and speaks that name as the focus enters the group.
    QWidget* m_languageGroup = nullptr;
    // While a save runs it is the only one: the page takes no other OK or Cancel, and a
    // close of the window waits for the save's end.
    SaveWait* m_wait = nullptr;
};

} // namespace Trelk
