# Installs Plumo for the current user. Everything the program needs lives in one program
# folder the user can write, because Tessel.ini and Money.ini are kept next to Plumo and
# libTrelk.so. A launcher goes to a folder on PATH, the desktop entry and the icons to the
# user's data folder.
#
#   cmake --install <build dir> [--prefix <dir>]
#
# Relative folders below are taken under CMAKE_INSTALL_PREFIX, which defaults to ~/.local;
# ./install.sh wraps this with a Release build.

if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT AND DEFINED ENV{HOME})
    set(CMAKE_INSTALL_PREFIX "$ENV{HOME}/.local" CACHE PATH "Install prefix (per user)" FORCE)
endif()
set(PLUMO_INSTALL_PROGRAM_DIR "lib/plumo" CACHE STRING
    "Program folder: Plumo, libTrelk.so, the read-me documents and the settings files")
set(PLUMO_INSTALL_BIN_DIR "bin" CACHE STRING "Folder on the user's PATH for the plumo launcher")
set(PLUMO_INSTALL_DATA_DIR "share" CACHE STRING
    "Data folder for the desktop entry and the icons (install.sh passes XDG_DATA_HOME)")

# Plumo loads libTrelk.so by path from its own folder, so neither binary needs an RPATH:
# INSTALL_RPATH stays empty and install removes the build-tree one.
install(TARGETS Plumo Trelk
    RUNTIME DESTINATION "${PLUMO_INSTALL_PROGRAM_DIR}"
    LIBRARY DESTINATION "${PLUMO_INSTALL_PROGRAM_DIR}")
install(FILES
    "${CMAKE_BINARY_DIR}/bin/Sorvane.pdf"
    "${CMAKE_BINARY_DIR}/bin/SorvaneEn.pdf"
    "${CMAKE_BINARY_DIR}/bin/SorvaneJa.pdf"
    DESTINATION "${PLUMO_INSTALL_PROGRAM_DIR}" OPTIONAL)
install(FILES "${CMAKE_SOURCE_DIR}/resources/icons/plumo.svg"
    DESTINATION "${PLUMO_INSTALL_DATA_DIR}/icons/hicolor/scalable/apps")
install(FILES "${CMAKE_SOURCE_DIR}/resources/icons/plumo-128.png"
    DESTINATION "${PLUMO_INSTALL_DATA_DIR}/icons/hicolor/128x128/apps" RENAME plumo.png)

# The launcher and the desktop entry name the program by its final path, known only when
# installing (--prefix may differ from the configured prefix).
install(CODE "
set(PLUMO_SOURCE_DIR [[${CMAKE_SOURCE_DIR}]])
set(PLUMO_STAGE_DIR [[${CMAKE_BINARY_DIR}/plumo-install]])
set(PLUMO_INSTALL_PROGRAM_DIR [[${PLUMO_INSTALL_PROGRAM_DIR}]])
set(PLUMO_INSTALL_BIN_DIR [[${PLUMO_INSTALL_BIN_DIR}]])
set(PLUMO_INSTALL_DATA_DIR [[${PLUMO_INSTALL_DATA_DIR}]])
")
install(SCRIPT "${CMAKE_CURRENT_LIST_DIR}/PlumoInstallUser.cmake")
