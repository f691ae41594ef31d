#include "host/F1.h"
#include "host/Fabout.h"
#include "host/QtTranslation.h"
#include "host/Resources.h"
#include "host/WaylandFrames.h"
#include "settings/StoredLanguage.h"
#include "widgets/FocusStyle.h"
#include "widgets/InterfaceFont.h"

#include <QApplication>
#include <csignal>

int main(int argc, char* argv[])
{
    // Under a file-size limit a tape save or a settings write then fails with EFBIG and
    // reports it, instead of the signal ending the program and losing the tape.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    // The style Qt chooses, with a keyboard focus that can be seen on every page.
    QApplication::setStyle(new Trelk::FocusStyle);
    // Captions and numbers in a Latin face under a Chinese, Japanese or Korean locale.
    if (Trelk::LocaleHasCjkFace())
        QApplication::setFont(Trelk::LatinFirst(QApplication::font()));
    QApplication::setApplicationName(QStringLiteral("Plumo"));
    // Wayland compositors find the desktop entry, and so the icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(PLUMO_APP_ID));

    // A system install has no Tessel.ini for a new user: start in the locale's language
    // rather than with the window's bare captions.
    Trelk::StoredLanguage::StoreFirstLanguage();
    // Qt's own words in that language, before any widget is there to be told of the change.
    Plumo::UseQtLanguage(Trelk::StoredLanguage::MessageLanguage());

    Plumo::F1 f1;
    // The icon is the first window's own before its native window is made, and every later
    // window's from the application once it is shown. Qt hands an icon that the first window
    // takes from the application to X twice as it makes the window (each a conversion of
    // every pixel), its own only once.
    const QIcon icon = Plumo::ApplicationIcon();
    f1.setWindowIcon(icon);
    // Queued: a close handled before the event loop runs (the window can be closed while
    // start-up still works) must still end the program once the loop starts.
    QObject::connect(&f1, &Plumo::F1::unloaded, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    Plumo::ShowFirstWindow(f1);
    QApplication::setWindowIcon(icon);
    // Loading the About box applies the stored language from the start.
    Plumo::Fabout::Load();
    return QApplication::exec();
}
