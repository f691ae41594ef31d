/*
 * Words messages in the stored language, for a dialog or for the caller to place.
 */
#include "widgets/UserMessages.h"

#include "settings/StoredLanguage.h"

namespace Trelk {

void ShowMessage(QWidget* parent, Message title, const UserMessage& message, UserDialogs::Tone tone)
{
    // Read once, so title and text share one language.
    const char language = StoredLanguage::MessageLanguage();
    Dialogs().showMessage(parent, MessageText(title, language), message.text(language), tone);
}

QString UserText(const UserMessage& message)
{
    return message.text(StoredLanguage::MessageLanguage());
}

} // namespace Trelk
