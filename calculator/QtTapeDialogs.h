#pragma once

#include "calculator/TapeDialogs.h"

namespace Trelk {

// The system's save-file and print dialogs, and a warning box.
class QtTapeDialogs final : public TapeDialogs
{
public:
    QString saveFileName(QWidget* parent, const QString& lastName) override;
    bool choosePrinter(QWidget* parent, QPrinter& printer) override;
    void showMessage(QWidget* parent, const QString& title, const QString& text) override;
};

} // namespace Trelk
