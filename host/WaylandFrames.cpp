#include "host/WaylandFrames.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstring>
#include <wayland-client.h>

namespace Plumo {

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

void ShowFirstWindow(QWidget& window)
{
    // Qt 6.4 reads QT_WAYLAND_DISABLE_WINDOWDECORATION once per program: into a static of
    // QWaylandDisplay::supportsWindowDecoration(), on its first call, which comes from the
    // first window's QWaylandWindow::initWindow() within show(). Every later window, the
    // About box among them, gets that same answer, so the variable need only be there
    // while the first window is shown; programs started from Plumo never see it.
    const char* const noFrames = "QT_WAYLAND_DISABLE_WINDOWDECORATION";
    const bool softwareOnly = QGuiApplication::platformName() == QLatin1String("wayland") &&
                              !qEnvironmentVariableIsSet("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION") &&
                              !qEnvironmentVariableIsSet(noFrames) && compositorDrawsFrames();
    if (softwareOnly)
        qputenv(noFrames, "1");
    window.show();
    if (softwareOnly)
        qunsetenv(noFrames);
}

} // namespace Plumo
