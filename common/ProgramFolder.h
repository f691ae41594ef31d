#pragma once

#include <QString>
#include <functional>

namespace Trelk {

// The folder of the binary that holds this code, found once with dladdr: the program's
// folder for code built into Plumo (or a test program), the library's for code built into
// libTrelk.so. Both live in the program folder.
QString CodeFolder();

// The program folder: Plumo, libTrelk.so, libTrelkPrint.so and the read-me documents live
// there. CodeFolder(), unless a test pointed it elsewhere.
QString ProgramFolder();

// Tests point the program at a temporary folder; an empty folder restores the default.
void SetProgramFolderForTesting(const QString& folder);

// A settings file is a regular file of at most this many bytes; anything else reads as
// missing and is never written.
inline constexpr qint64 SettingsFileMaxSize = qint64(1024) * 1024;

enum class SettingsFile
{
    Tessel, // Tessel.ini: the language letter
    Money   // Money.ini: the currency rates
};

// Where a settings file is read, and where it is written. Every reader and writer of the
// two files asks here, so that this is the one place that decides.
//
// Where the user may write the program folder (an install of their own), both are the file
// there. Where the user may not (a system install under /usr/lib/plumo), the files are the
// user's own, in UserSettingsFolder(): a file missing there is read from the program
// folder, which is never written, and the first write creates the folder (mode 0700)
// and starts from the program folder's file, so that no entry of it is lost. That copy is
// made here, under the writers' lock of the user's file: while another program holds it,
// this waits as a write does, running `whileWaiting` every few milliseconds when given.
QString SettingsFileToRead(SettingsFile file);
QString SettingsFileToWrite(SettingsFile file, const std::function<void()>& whileWaiting = {});

// Whether the settings files are the user's own, in UserSettingsFolder().
bool SettingsInUserFolder();
// $XDG_CONFIG_HOME/plumo, else ~/.config/plumo.
QString UserSettingsFolder();

// Makes every missing folder of the absolute `path`, with mode 0700 as the XDG base
// directories want; false when `path` is still no folder.
bool MakeFolders(const QString& path);

} // namespace Trelk
