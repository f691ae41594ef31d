#include <QApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <array>

// The floor that Plumo's start-up is measured against: a Qt Widgets window of the same
// size with a three-page tab widget and a dozen buttons, and nothing else. With
// BARE_TEXT_BOX set, the first page also has a text box, which has the focus.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTabWidget tabs;
    tabs.setWindowTitle(QStringLiteral("Bare"));
    const std::array<QString, 3> pageNames{
        QStringLiteral("Calculator"), QStringLiteral("Converter Pro"), QStringLiteral("Option")};
    int number = 0;
    QLineEdit* box = nullptr;
    for (const QString& name : pageNames) {
        auto* page = new QWidget;
        auto* grid = new QGridLayout(page);
        for (int i = 0; i < 4; ++i) {
            grid->addWidget(new QPushButton(QString::number(++number)), i / 2, i % 2);
        }
        if (!box && qEnvironmentVariableIsSet("BARE_TEXT_BOX")) {
            box = new QLineEdit;
            grid->addWidget(box, 2, 0, 1, 2);
        }
        tabs.addTab(page, name);
    }
    // Plumo's main window: 5940 x 5565 twips.
    tabs.resize(396, 371);
    tabs.show();
    if (box)
        box->setFocus();
    // With BARE_TIMER set, a one-second timer that does nothing: the floor of idle CPU for
    // a program that wakes once a second.
    QTimer tick;
    if (qEnvironmentVariableIsSet("BARE_TIMER")) {
        tick.setInterval(1000);
        QObject::connect(&tick, &QTimer::timeout, [] {});
        tick.start();
    }
    return QApplication::exec();
}
