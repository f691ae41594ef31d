// Who draws the window frames under Wayland: the compositor where it can, else Qt.
#pragma once

class QWidget;

namespace Plumo {

// Shows the program's first window. Where Plumo runs natively under a Wayland compositor
// that draws window frames itself (xdg-decoration), it does so with Qt's own frames turned
// off, for this window and every later one (the About box), so that Qt never loads its
// OpenGL buffer integration and with it the EGL stack: every Plumo window is drawn in
// software. A QT_WAYLAND_CLIENT_BUFFER_INTEGRATION or QT_WAYLAND_DISABLE_WINDOWDECORATION
// of the user's own always wins. Elsewhere it only shows the window.
void ShowFirstWindow(QWidget& window);

} // namespace Plumo
