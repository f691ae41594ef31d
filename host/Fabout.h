// Fabout: the host's About box; the library's hidden form of a like name is Trelk::FAbout.
#pragma once

#include "widgets/PageLifecycle.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace Plumo {

class ClickLabel;
class RoundedShape;

// The About box: modeless, one instance, loaded at start-up and kept hidden until asked
// for. Closing it with the window's close button unloads it.
class Fabout : public Trelk::PageLifecycle<QDialog>
{
    Q_OBJECT
public:
    // The loaded About box, or nullptr.
    static Fabout* Loaded();
    // The About box, loaded hidden first when it is not loaded.
    static Fabout& Load();

    ~Fabout() override;

    ClickLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Image2 = nullptr;
    RoundedShape* Shape1 = nullptr;
    ClickLabel* Label2 = nullptr;
    QPushButton* C = nullptr;

    void Form_Load();
    void C_Click();
    void Label2_Click();
    void Image1_Click();

protected:
    // Built with the box, whose load sets their texts.
    void buildControls() override;
    // The box is loaded hidden at start; its pictures are read, and the OK label's large
    // face (a font engine of its own) opened, when it is first shown.
    void firstShown() override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    explicit Fabout(QWidget* parent);
};

} // namespace Plumo
