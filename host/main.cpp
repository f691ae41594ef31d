#include "host/F1.h"
#include "host/Fabout.h"
#include "host/Resources.h"
#include "settings/StoredLanguage.h"

#include <QApplication>
#include <csignal>
#include <cstring>
#include <wayland-client.h>

namespace {

// Whether the Wayland compositor draws window frames itself (xdg-decoration). Qt 6.4 draws
// a frame of its own only through its OpenGL buffer integration, which loads the EGL stack
// (Mesa, LLVM: some 50 MB) although every Plumo window is drawn in software; where the
// compositor draws the frames, Plumo does without it.
bool compositorDrawsFrames()
{
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr)
        return false;
    bool found = false;
    static const wl_registry_listener listener{
        [](void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
            if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0)
                *static_cast<bool*>(data) = true;
        },
        [](void*, wl_registry*, uint32_t) {}};
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &found);
    wl_display_roundtrip(display);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return found;
}

} // namespace

int main(int argc, char* argv[])
{
    // Under a file-size limit a tape save or a settings write then fails with EFBIG and
    // reports it, instead of the signal ending the program and losing the tape.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plumo"));
    QApplication::setWindowIcon(Plumo::ApplicationIcon());
    // Wayland compositors find the desktop entry, and so the icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(PLUMO_APP_ID));

    // A system install has no Tessel.ini for a new user: start in the locale's language
    // rather than with the window's bare captions.
    Trelk::StoredLanguage::StoreFirstLanguage();

    // Qt reads the variable when it shows the first window. A user's choice of buffer
    // integration or of frames wins; programs started from Plumo never see the variable.
    const char* const noFrames = "QT_WAYLAND_DISABLE_WINDOWDECORATION";
    const bool softwareOnly = QGuiApplication::platformName() == QLatin1String("wayland") &&
                              !qEnvironmentVariableIsSet("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION") &&
                              !qEnvironmentVariableIsSet(noFrames) && compositorDrawsFrames();
    if (softwareOnly)
        qputenv(noFrames, "1");

    Plumo::F1 f1;
    // Queued: a close handled before the event loop runs (the window can be closed while
    // start-up still works) must still end the program once the loop starts.
    QObject::connect(&f1, &Plumo::F1::unloaded, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    f1.show();
    if (softwareOnly)
        qunsetenv(noFrames);
    // Loading the About box applies the stored language from the start.
    Plumo::Fabout::Load();
    return QApplication::exec();
}
