#pragma once

#include "host/ComponentLibrary.h"

#include <QWidget>
#include <array>

class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;

namespace Plumo {

// The main window: the three panels of libTrelk.so on a tab strip, the About, read-me
// and web buttons, and the timer that keeps the texts in the stored language.
class F1 : public QWidget
{
    Q_OBJECT
public:
    explicit F1(QWidget* parent = nullptr);
    ~F1() override;

    // The loaded main window, or nullptr.
    static F1* Loaded();

    QTabWidget* SSTab1 = nullptr;
    std::array<QLabel*, 3> Image1{};
    // Each is the panel, or the message that stands in its place when it could not be
    // created.
    QWidget* TrelkPro1 = nullptr;
    QWidget* Converter1 = nullptr;
    QWidget* Option1 = nullptr;
    QPushButton* CAbout = nullptr;
    QPushButton* Cread = nullptr;
    QPushButton* CSite = nullptr;
    QPushButton* Cmn = nullptr;
    QTimer* Timer1 = nullptr;

    void CAbout_Click();
    void Cread_Click();
    void CSite_Click();
    void Cmn_Click();
    void Timer1_Timer();

signals:
    // Closing the main window ends the program.
    void unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The tab strip and the logos in its tab row.
    void buildTabStrip();
    std::array<QWidget*, 3> addPages();
    // The library's panels on their pages; each page shows its own logo.
    void createPanels(const std::array<QWidget*, 3>& pages);
    // The About, read-me and web buttons beside the settings panel.
    void buildOptionButtons(QWidget* page);
    QWidget* createPanel(const QString& name, const QString& classId, QWidget* page,
                         const QRect& place);

    ComponentLibrary m_library;
};

} // namespace Plumo
