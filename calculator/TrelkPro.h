#pragma once

#include "widgets/PageLifecycle.h"
#include "widgets/PrintModule.h"

#include <QList>
#include <QWidget>
#include <array>
#include <memory>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace Trelk {

class EntryLine;
class TapeStore;

// The calculator panel with its paper tape. Keys append to the entry line `Text2`; "="
// evaluates it and appends one line to the tape `Text3`, which `Textchiffre` shows.
class TrelkPro : public PageLifecycle<QWidget>
{
    Q_OBJECT
public:
    explicit TrelkPro(QWidget* parent = nullptr);
    ~TrelkPro() override;

    QSize sizeHint() const override;

protected:
    // The program starts on another page, and the keys, the entry line and the tape (Qt's
    // text document machinery) cost more to build than the page shown first: they are
    // built when the panel is first shown, or first asked to calculate, print or save.
    void buildControls() override;
    // Reading the icon theme costs more than building the rest of the panel: the picture
    // keys get their icons when first seen.
    void firstShown() override;
    // Gives the keys whose captions are signs or pictures, the entry line and the tape
    // names in the shown language.
    void renewLanguage() override;
    void changeEvent(QEvent* event) override;

    void cmdoperation_Click(int Index);
    void PrinTT();
    void Savy();

private:
    void createControls();
    void createVisibleControls();
    void createControlsBeyondExtent();
    void decorate();
    void wire();
    // Tells a screen reader the tape's new line.
    void announceResult(const QString& line);

    void appendToEntry(const QString& text);
    // Says why the tape was not printed; a job still in the print system's hands is asked
    // after until it is printed or fails.
    void reportPrint(const PrintOutcome& outcome);
    void followPrintJobs();

    void Num_Click(int Index);
    void Numvirg_Click();
    void PRthese_Click(int Index);
    void Delc_Click();
    void Cmdreset_Click();
    void Cpourcent_Click();
    void Cpourcent2_Click();
    void Carree_Click();
    void Cracine_Click();
    void Cmn_Click();
    void Cpi_Click();
    void exp_Click();
    void Cs_Click(int Index);
    void Cprint_Click();
    void CSave_Click();
    void Text3_Change();

    EntryLine* Text2 = nullptr;
    QPlainTextEdit* Textchiffre = nullptr;
    TapeStore* Text3 = nullptr;
    std::array<QPushButton*, 10> Num{};
    QPushButton* Numvirg = nullptr;
    QPushButton* Cmdreset = nullptr;
    QPushButton* Delc = nullptr;
    std::array<QPushButton*, 5> cmdoperation{};
    std::array<QPushButton*, 2> PRthese{};
    QPushButton* Cpourcent2 = nullptr;
    QPushButton* Cpourcent = nullptr;
    QPushButton* Carree = nullptr;
    QPushButton* Cracine = nullptr;
    QPushButton* Cmn = nullptr;
    QPushButton* Cpi = nullptr;
    QPushButton* exp = nullptr;
    std::array<QPushButton*, 6> Cs{};
    QPushButton* Cprint = nullptr;
    QPushButton* CSave = nullptr;
    QPushButton* Chex = nullptr;
    QPushButton* Cdec = nullptr;
    std::array<QRadioButton*, 2> Option1{};
    QPushButton* Cpos = nullptr;
    QPushButton* Cpos2 = nullptr;
    QPushButton* Ctool = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command1 = nullptr;
    QLabel* L2 = nullptr;
    QLabel* Label1 = nullptr;

    // Kept so that the next print and save start from the last choice.
    PrinterHandle m_printer;
    QString m_lastSaveName;
    QList<int> m_printJobs; // the print system's jobs not yet printed
    QTimer* m_printWatch = nullptr;
    QString m_shownTape;     // the tape as Textchiffre last showed it
    bool m_iconsSet = false; // set at the first show
};

} // namespace Trelk
