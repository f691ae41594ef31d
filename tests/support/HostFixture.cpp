/*
 * Builds the program folder and runs the host's main window in this process, resetting the host's
 * state both before the window is made and after it is gone.
 */
#include "tests/support/HostFixture.h"

#include "host/F1.h"
#include "host/Fabout.h"
#include "host/Language.h"

namespace PlumoTest {

// The && chain stops at the first step that fails, so no language is stored when the library could
// not be added.
HostFixture::HostFixture(char language)
    : m_ready(m_folder.isValid() && m_folder.addLibrary(QStringLiteral(TRELK_LIBRARY_FILE)) &&
              m_folder.setLanguage(language))
{
    Plumo::ResetHostStateForTesting();
}

HostFixture::~HostFixture()
{
    stop();
}

Plumo::F1* HostFixture::start()
{
    m_f1 = std::make_unique<Plumo::F1>();
    m_f1->show();
    Plumo::Fabout::Load();
    return m_f1.get();
}

void HostFixture::stop()
{
    // The About box goes with the main window.
    m_f1.reset();
    Plumo::ResetHostStateForTesting();
}

} // namespace PlumoTest
