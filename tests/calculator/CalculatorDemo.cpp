// Shows the calculator panel alone, as the host would place it on its page.
#include "calculator/TrelkPro.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Trelk::TrelkPro panel;
    panel.setWindowTitle(QStringLiteral("Calculator"));
    panel.resize(panel.sizeHint());
    panel.show();
    return app.exec();
}
