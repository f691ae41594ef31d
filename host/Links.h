#pragma once

#include <QUrl>

namespace Plumo {

// The publisher's home page of the product and its published rates file.
QUrl HomePageUrl();
QUrl RatesPageUrl();

// Hand a document or a web address to the desktop, which opens it with its application;
// a message says when that fails.
void OpenHomePage();
void OpenRatesPage();
void OpenReadMe();

} // namespace Plumo
