#include "host/Links.h"

#include "common/UserDialogs.h"
#include "host/F1.h"
#include "host/Language.h"

#include <QFileInfo>

#ifndef PLUMO_PUBLISHER_URL
#error "PLUMO_PUBLISHER_URL must name the publisher's web server"
#endif

namespace Plumo {

namespace {

// A short note over the main window.
void tell(const QString& text)
{
    Trelk::ShowMessage(F1::Loaded(), QStringLiteral("Sorvane"), text,
                       Trelk::UserDialogs::Tone::Information);
}

void open(const QUrl& url, const QString& what)
{
    if (!Trelk::Dialogs().openUrl(url))
        tell(QStringLiteral("No application could open %1.").arg(what));
}

} // namespace

QUrl HomePageUrl()
{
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
        tell(QStringLiteral("Choose a language on the \"Option\" page first, and press OK: "
                            "the read-me document opens in that language."));
        return;
    }
    if (!QFileInfo(path).isFile()) {
        tell(QStringLiteral("The read-me document %1 is missing.").arg(path));
        return;
    }
    open(QUrl::fromLocalFile(path), path);
}

} // namespace Plumo
