/*
 * Takes the directory of the running executable as the program folder.
 */
#include "host/ProgramFolder.h"

#include <QCoreApplication>

namespace Trelk {

QString FindProgramFolder()
{
    return QCoreApplication::applicationDirPath();
}

} // namespace Trelk
