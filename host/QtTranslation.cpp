#include "host/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace Plumo {

namespace {

struct QtTranslationState
{
    char language = 'B'; // Qt speaks English without a translation
    QPointer<QTranslator> translator;
    QString folderForTesting;
};

QtTranslationState& state()
{
    static QtTranslationState current;
    return current;
}

} // namespace

QString QtTranslationName(char letter)
{
    switch (letter) {
    case 'A':
        return QStringLiteral("fr");
    case 'C':
        return QStringLiteral("de");
    case 'D':
        return QStringLiteral("es");
    case 'E':
        return QStringLiteral("it");
    case 'F':
        // Qt has one Portuguese translation.
        return QStringLiteral("pt_BR");
    case 'G':
        return QStringLiteral("ja");
    default:
        return {};
    }
}

void UseQtLanguage(char letter)
{
    QtTranslationState& current = state();
    if (letter == current.language)
        return;
    // Remembered before the file is read, so that a missing translation is looked for once
    // per change of language, not at every tick.
    current.language = letter;
    // Deleting the translator takes it out of the application.
    delete current.translator;
    const QString name = QtTranslationName(letter);
    auto* application = QCoreApplication::instance();
    if (name.isEmpty() || !application)
        return;
    const QString folder = current.folderForTesting.isEmpty()
                               ? QLibraryInfo::path(QLibraryInfo::TranslationsPath)
                               : current.folderForTesting;
    // The application owns it, so that it goes before the application does.
    auto* translator = new QTranslator(application);
    if (!translator->load(QStringLiteral("qtbase_") + name, folder)) {
        delete translator;
        return;
    }
    // Sends the widgets a LanguageChange: Qt's dialogs and menus opened from now on, and
    // the panels that name things in the stored language, follow.
    QCoreApplication::installTranslator(translator);
    current.translator = translator;
}

char QtLanguage()
{
    return state().language;
}

void SetQtTranslationsFolderForTesting(const QString& folder)
{
    state().folderForTesting = folder;
}

} // namespace Plumo
