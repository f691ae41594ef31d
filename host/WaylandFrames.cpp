#include "host/WaylandFrames.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstring>
#include <dlfcn.h>
#include <wayland-client.h>

namespace Plumo {

namespace {

// The calls of libwayland-client that the question needs. The library is opened only when
// Plumo runs on Wayland, where Qt's Wayland platform has loaded it already; linked in, it
// and its dependencies were loaded and relocated at every start under X11 too.
struct WaylandClient
{
    wl_display* (*connect)(const char*);
    int (*roundtrip)(wl_display*);
    void (*disconnect)(wl_display*);
    wl_proxy* (*marshalFlags)(wl_proxy*, uint32_t, const wl_interface*, uint32_t, uint32_t, ...);
    uint32_t (*version)(wl_proxy*);
    int (*addListener)(wl_proxy*, void (**)(void), void*);
    void (*destroy)(wl_proxy*);
    const wl_interface* registryInterface;
};

template <typename T> bool resolve(void* library, const char* name, T& to)
{
    to = reinterpret_cast<T>(dlsym(library, name));
    return to != nullptr;
}

const WaylandClient* waylandClient()
{
    static const WaylandClient* const client = []() -> const WaylandClient* {
        void* library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr)
            return nullptr;
        static WaylandClient calls{};
        if (resolve(library, "wl_display_connect", calls.connect) &&
            resolve(library, "wl_display_roundtrip", calls.roundtrip) &&
            resolve(library, "wl_display_disconnect", calls.disconnect) &&
            resolve(library, "wl_proxy_marshal_flags", calls.marshalFlags) &&
            resolve(library, "wl_proxy_get_version", calls.version) &&
            resolve(library, "wl_proxy_add_listener", calls.addListener) &&
            resolve(library, "wl_proxy_destroy", calls.destroy) &&
            resolve(library, "wl_registry_interface", calls.registryInterface))
            return &calls;
        return nullptr;
    }();
    return client;
}

// Whether the Wayland compositor draws window frames itself (xdg-decoration). Qt 6.4 draws
// a frame of its own only through its OpenGL buffer integration, which loads the EGL stack
// (Mesa, LLVM: some 50 MB) although every Plumo window is drawn in software; where the
// compositor draws the frames, Plumo does without it.
bool compositorDrawsFrames()
{
    const WaylandClient* wayland = waylandClient();
    if (wayland == nullptr)
        return false;
    wl_display* display = wayland->connect(nullptr);
    if (display == nullptr)
        return false;
    bool found = false;
    static const wl_registry_listener listener{
        [](void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
            if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0)
                *static_cast<bool*>(data) = true;
        },
        [](void*, wl_registry*, uint32_t) {}};
    // wl_display_get_registry, wl_registry_add_listener and wl_registry_destroy of the
    // protocol header, through the calls opened above.
    auto* displayProxy = reinterpret_cast<wl_proxy*>(display);
    wl_proxy* registry =
        wayland->marshalFlags(displayProxy, WL_DISPLAY_GET_REGISTRY, wayland->registryInterface,
                              wayland->version(displayProxy), 0, nullptr);
    if (registry != nullptr) {
        wayland->addListener(
            registry,
            reinterpret_cast<void (**)(void)>(const_cast<wl_registry_listener*>(&listener)),
            &found);
        wayland->roundtrip(display);
        wayland->destroy(registry);
    }
    wayland->disconnect(display);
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
