#pragma once

#include "tests/support/ModalWatchdog.h"
#include "tests/support/TemporaryProgramFolder.h"

#include <memory>

namespace Plumo {
class F1;
}

namespace PlumoTest {

// The host as the program runs it, for the tests that drive it in this process: a fresh
// program folder holding the real libTrelk.so, a language stored there, and the watchdog
// that closes a modal dialog no user is there to answer. A test's cleanup stops the host
// and then checks `PLUMO_VERIFY_NO_MODAL(host.watchdog())`.
class HostFixture
{
public:
    // `language` is the letter stored in Tessel.ini; 0 stores none.
    explicit HostFixture(char language = 'B');
    ~HostFixture();
    HostFixture(const HostFixture&) = delete;
    HostFixture& operator=(const HostFixture&) = delete;

    // Whether the folder was made, the library copied into it and the language stored.
    bool isReady() const { return m_ready; }
    TemporaryProgramFolder& folder() { return m_folder; }
    const TemporaryProgramFolder& folder() const { return m_folder; }
    ModalWatchdog& watchdog() { return m_watchdog; }

    // As the program starts: the main window, shown, then the About box loaded hidden,
    // which applies the stored language. The window lives until stop().
    Plumo::F1* start();
    Plumo::F1* mainWindow() const { return m_f1.get(); }
    // Closes the main window, and the About box with it, and forgets the host's state.
    void stop();

private:
    TemporaryProgramFolder m_folder;
    ModalWatchdog m_watchdog;
    std::unique_ptr<Plumo::F1> m_f1;
    bool m_ready = false;
};

} // namespace PlumoTest
