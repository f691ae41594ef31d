#pragma once

#include <QUrl>
#include <functional>

namespace Plumo {

// The publisher's home page of the product and its published rates file.
QUrl HomePageUrl();
QUrl RatesPageUrl();

// Hand a document or a web address to the desktop, which opens it with its application.
void OpenHomePage();
void OpenRatesPage();
void OpenReadMe();

// Everything that leaves the program goes through one opener; tests replace it. The
// opener returns whether the desktop took the request. An empty opener restores the
// desktop's.
using DesktopOpener = std::function<bool(const QUrl&)>;
void SetDesktopOpenerForTesting(DesktopOpener opener);

} // namespace Plumo
