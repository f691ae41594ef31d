#include "host/Links.h"

#include "host/F1.h"
#include "host/Language.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>

#ifndef PLUMO_PUBLISHER_URL
#error "PLUMO_PUBLISHER_URL must name the publisher's web server"
#endif

namespace Plumo {

namespace {

DesktopOpener& opener()
{
    static DesktopOpener current;
    return current;
}

bool openOnDesktop(const QUrl& url)
{
    if (opener())
        return opener()(url);
    return QDesktopServices::openUrl(url);
}

// A short note over the main window; it does not block the event loop.
void tell(const QString& text)
{
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Sorvane"), text,
                                QMessageBox::Ok, F1::Loaded());
    box->setObjectName(QStringLiteral("PlumoMessage"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void open(const QUrl& url, const QString& what)
{
    if (!openOnDesktop(url))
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

void SetDesktopOpenerForTesting(DesktopOpener replacement)
{
    opener() = std::move(replacement);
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
