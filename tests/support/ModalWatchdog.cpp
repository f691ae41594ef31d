/*
 * Looks for an active modal widget on a repeating timer, which also fires inside a dialog's own
 * event loop and so can end it.
 */
#include "tests/support/ModalWatchdog.h"

#include <QApplication>
#include <QWidget>

namespace PlumoTest {

ModalWatchdog::ModalWatchdog()
{
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            m_closed << QStringLiteral("%1: %2").arg(
                QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle());
            modal->close();
        }
    });
    m_timer.start(50);
}

} // namespace PlumoTest
