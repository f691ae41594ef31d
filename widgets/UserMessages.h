#pragma once

#include "common/MessageText.h"
#include "widgets/UserDialogs.h"

class QWidget;

namespace Trelk {

// The way from a failure to the user: every message is put into words in the stored
// language (StoredLanguage::MessageLanguage) at the moment it is shown.

// Shows `message` under the title `title` through the dialog seam, Dialogs().
void ShowMessage(QWidget* parent, Message title, const UserMessage& message,
                 UserDialogs::Tone tone = UserDialogs::Tone::Warning);

// The text of `message`, for a message that stands in a window rather than in a box of
// its own.
QString UserText(const UserMessage& message);

} // namespace Trelk
