#pragma once

#include "common/MessageText.h"
#include "common/Result.h"
#include "trelk/ClassFactory.h"

#include <QLibrary>
#include <QString>

class QWidget;

namespace Plumo {

// The panel library, loaded at run time from a file; the host never links it.
class ComponentLibrary
{
public:
    explicit ComponentLibrary(const QString& fileName);

    // Creates the panel of class `classId` as a child of `parent`, or says why it cannot.
    Trelk::Result<QWidget*> CreatePanel(const QString& classId, QWidget* parent);

private:
    bool load(Trelk::UserMessage* reason);

    QLibrary m_library;
    DllGetClassObjectFn m_getClassObject = nullptr;
};

// libTrelk.so in the program folder.
QString TrelkLibraryPath();

} // namespace Plumo
