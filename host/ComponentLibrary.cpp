/*
 * Turns a class identifier into a panel widget from a library opened on first use. CreatePanel has
 * load find the file, open it and resolve the entry point, then asks that function for the class's
 * factory and the factory for a widget. The resolved pointer is kept for later panels, and the
 * step that fails supplies the message returned in place of a panel.
 */
#include "host/ComponentLibrary.h"

#include "common/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace Plumo {

QString TrelkLibraryPath()
{
    return QDir(Trelk::ProgramFolder()).filePath(QStringLiteral("libTrelk.so"));
}

// The library stays loaded for the rest of the run: its panels live until the end.
ComponentLibrary::ComponentLibrary(const QString& fileName) : m_library(fileName) {}

bool ComponentLibrary::load(Trelk::UserMessage* reason)
{
    using Trelk::Message;
    // Set only once the load has wholly succeeded, so after a failure the next call tries again.
    if (m_getClassObject)
        return true;
    if (!QFileInfo::exists(m_library.fileName())) {
        *reason = {Message::LibraryMissing, {m_library.fileName()}};
        return false;
    }
    if (!m_library.load()) {
        *reason = {Message::LibraryNotLoaded, {m_library.errorString()}};
        return false;
    }
    m_getClassObject =
        reinterpret_cast<DllGetClassObjectFn>(m_library.resolve("DllGetClassObject"));
    if (!m_getClassObject) {
        *reason = {Message::NoEntryPoint, {m_library.fileName()}};
        return false;
    }
    return true;
}

Trelk::Result<QWidget*> ComponentLibrary::CreatePanel(const QString& classId, QWidget* parent)
{
    using Trelk::Message;
    Trelk::UserMessage why;
    QWidget* panel = nullptr;
    if (load(&why)) {
        Trelk::ClassFactory* factory = nullptr;
        // The UTF-8 copy of the identifier lasts only until this statement ends, so the library
        // must not keep the pointer.
        const int result = m_getClassObject(classId.toUtf8().constData(), &factory);
        if (result == Trelk::ClassNotAvailable)
            why = {Message::ClassMissing, {m_library.fileName()}};
        else if (result != Trelk::Ok || !factory)
            why = {Message::FactoryFailed, {QString::number(result)}};
        else if (!(panel = factory->CreateInstance(parent)))
            why = {Message::NoPanelCreated, {}};
    }
    if (!panel)
        return Trelk::Result<QWidget*>::failure(why);
    return Trelk::Result<QWidget*>::success(panel);
}

} // namespace Plumo
