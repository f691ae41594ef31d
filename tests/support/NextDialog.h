#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

namespace PlumoTest {

// Hands the modal dialog that opens next to `inspect` as soon as its event loop runs,
// then cancels it.
template <typename Dialog> void inspectNextDialog(std::function<void(Dialog*)> inspect)
{
    QTimer::singleShot(0, [inspect] {
        QWidget* modal = QApplication::activeModalWidget();
        inspect(qobject_cast<Dialog*>(modal));
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
    });
}

} // namespace PlumoTest
