/*
 * Opens the web pages and the read-me document behind the main window's buttons and the About
 * picture. The opening functions pass a URL to one helper, which hands it to the desktop and tells
 * the user when that fails; OpenReadMe checks its path first.
 */
#include "host/Links.h"

#include "host/F1.h"
#include "host/Language.h"
#include "widgets/UserDialogs.h"
#include "widgets/UserMessages.h"

#include <QFileInfo>

#ifndef PLUMO_PUBLISHER_URL
#error "PLUMO_PUBLISHER_URL must name the publisher's web server"
#endif

namespace Plumo {

namespace {

// A short note over the main window about what could not be opened.
void tell(const Trelk::UserMessage& message)
{
    Trelk::ShowMessage(F1::Loaded(), Trelk::Message::ProductTitle, message,
                       Trelk::UserDialogs::Tone::Information);
}

void open(const QUrl& url, const QString& what)
{
    if (!Trelk::Dialogs().openUrl(url))
        tell({Trelk::Message::NoApplication, {what}});
}

} // namespace

QUrl HomePageUrl()
{
    // The macro and the path are adjacent literals joined by the compiler, so the macro must be a
    // string literal, without a trailing slash.
    return {QStringLiteral(PLUMO_PUBLISHER_URL "/Norvik/")};
}

QUrl RatesPageUrl()
{
    return {QStringLiteral(PLUMO_PUBLISHER_URL "/Download/sorvane/money.ini")};
}

void OpenHomePage()
{
    open(HomePageUrl(), HomePageUrl().toString());
}

void OpenRatesPage()
{
    open(RatesPageUrl(), RatesPageUrl().toString());
}

void OpenReadMe()
{
    const QString path = State().ReadMePath;
    if (path.isEmpty()) {
        tell({Trelk::Message::ChooseLanguageFirst, {}});
        return;
    }
    // isFile() is false for a folder as well as for a missing path.
    if (!QFileInfo(path).isFile()) {
        tell({Trelk::Message::ReadMeMissing, {path}});
        return;
    }
    open(QUrl::fromLocalFile(path), path);
}

} // namespace Plumo
