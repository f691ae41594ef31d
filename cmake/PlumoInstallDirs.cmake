# Where an install puts things, relative to CMAKE_INSTALL_PREFIX (see PlumoInstall.cmake).
# Set before the folders are added: trelk-rates finds the program folder from its own.

if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT AND DEFINED ENV{HOME})
    set(CMAKE_INSTALL_PREFIX "$ENV{HOME}/.local" CACHE PATH "Install prefix (per user)" FORCE)
endif()
set(PLUMO_INSTALL_PROGRAM_DIR "lib/plumo" CACHE STRING
    "Program folder: Plumo, libTrelk.so, libTrelkPrint.so, libTrelkRatesNet.so, the read-me documents and the settings files")
set(PLUMO_INSTALL_BIN_DIR "bin" CACHE STRING "Folder on the user's PATH for the plumo launcher")
set(PLUMO_INSTALL_DATA_DIR "share" CACHE STRING
    "Data folder for the desktop entry, the AppStream metadata and the icons (install.sh passes XDG_DATA_HOME)")
set(PLUMO_INSTALL_MAN_DIR "share/man" CACHE STRING
    "Manual pages; man finds PREFIX/share/man from PREFIX/bin on the PATH")
