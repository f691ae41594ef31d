#pragma once

class QString;
class QWidget;

namespace Trelk {

// Has a screen reader say `text` now, whatever brought it (Return, a key pressed with Space,
// a click): it goes out as a change of the description of `control`, and of the part of it
// that holds the focus (an editable list's text field), which Orca speaks for the control it
// follows. The control's own description stays as it is. Does nothing without an
// accessibility bus.
void Announce(QWidget* control, const QString& text);

} // namespace Trelk
