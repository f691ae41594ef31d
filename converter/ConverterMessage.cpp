/*
 * Shows a failed conversion's message in a dialog under the converter's title.
 */
#include "converter/ConverterMessage.h"

#include "common/ProgramFolder.h"
#include "common/UserDialogs.h"

namespace Trelk {

void ShowConverterMessage(QWidget* parent, const UserMessage& message)
{
    // Read once, so title and text share one language.
    const char language = MessageLanguage();
    ShowMessage(parent, MessageText(Message::ConverterTitle, language), message.text(language));
}

} // namespace Trelk
