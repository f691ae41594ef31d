#include "host/ComponentLibrary.h"

#include "host/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace Plumo {

QString TrelkLibraryPath()
{
    return QDir(ProgramFolder()).filePath(QStringLiteral("libTrelk.so"));
}

// The library stays loaded for the rest of the run: its panels live until the end.
ComponentLibrary::ComponentLibrary(const QString& fileName) : m_library(fileName) {}

bool ComponentLibrary::load(QString* reason)
{
    if (m_getClassObject)
        return true;
    if (!QFileInfo::exists(m_library.fileName())) {
        *reason = QStringLiteral("the library %1 does not exist.").arg(m_library.fileName());
        return false;
    }
    if (!m_library.load()) {
        *reason =
            QStringLiteral("the library could not be loaded: %1.").arg(m_library.errorString());
        return false;
    }
    m_getClassObject =
        reinterpret_cast<DllGetClassObjectFn>(m_library.resolve("DllGetClassObject"));
    if (!m_getClassObject) {
        *reason = QStringLiteral("the library %1 has no entry point DllGetClassObject.")
                      .arg(m_library.fileName());
        return false;
    }
    return true;
}

QWidget* ComponentLibrary::CreatePanel(const QString& classId, QWidget* parent, QString* reason)
{
    QString why;
    QWidget* panel = nullptr;
    if (load(&why)) {
        Trelk::ClassFactory* factory = nullptr;
        const int result = m_getClassObject(classId.toUtf8().constData(), &factory);
        if (result == Trelk::ClassNotAvailable)
            why = QStringLiteral("the library %1 does not provide this class.")
                      .arg(m_library.fileName());
        else if (result != Trelk::Ok || !factory)
            why = QStringLiteral("DllGetClassObject failed with code %1.").arg(result);
        else if (!(panel = factory->CreateInstance(parent)))
            why = QStringLiteral("the class factory created no panel.");
    }
    if (!panel && reason)
        *reason = why;
    return panel;
}

} // namespace Plumo
