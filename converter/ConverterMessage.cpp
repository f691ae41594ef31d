#include "converter/ConverterMessage.h"

#include <QMessageBox>

namespace Trelk {

namespace {

ConverterMessageFunction& replacement()
{
    static ConverterMessageFunction show;
    return show;
}

} // namespace

void ShowConverterMessage(QWidget* parent, const QString& text)
{
    if (replacement()) {
        replacement()(parent, text);
        return;
    }
    QMessageBox::warning(parent, QStringLiteral("Converter"), text);
}

void SetConverterMessageForTesting(ConverterMessageFunction show)
{
    replacement() = std::move(show);
}

} // namespace Trelk
