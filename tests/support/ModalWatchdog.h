#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

namespace PlumoTest {

// A modal dialog would wait for a user who is not there. While the watchdog lives it
// closes any modal dialog within 50 ms and remembers it; a test's cleanup checks
// `PLUMO_VERIFY_NO_MODAL(watchdog)` so that such a dialog fails the test instead of
// hanging it.
class ModalWatchdog : public QObject
{
public:
    ModalWatchdog();

    // "Class: title" of each dialog closed since the last reset.
    QStringList closed() const { return m_closed; }
    void reset() { m_closed.clear(); }

private:
    QTimer m_timer;
    QStringList m_closed;
};

} // namespace PlumoTest

// Fails the current test when the watchdog closed a dialog, and resets it.
#define PLUMO_VERIFY_NO_MODAL(watchdog)                                                            \
    do {                                                                                           \
        const QStringList closedDialogs = (watchdog).closed();                                     \
        (watchdog).reset();                                                                        \
        QVERIFY2(closedDialogs.isEmpty(), qPrintable(QStringLiteral("a modal dialog opened: ") +   \
                                                     closedDialogs.join(QStringLiteral(", "))));   \
    } while (false)
