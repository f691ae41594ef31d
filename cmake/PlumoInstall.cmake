# Installs Plumo for the current user. Everything the program needs lives in one program
# folder the user can write, because Tessel.ini and Money.ini are kept next to Plumo and
# libTrelk.so. A launcher and the command-line tools go to a folder on PATH, their manual
# pages beside it, the desktop entry, the AppStream metadata and the icons to the user's
# data folder.
#
#   cmake --install <build dir> [--prefix <dir>]
#
# Relative folders below are taken under CMAKE_INSTALL_PREFIX, which defaults to ~/.local;
# ./install.sh wraps this with a Release build.

if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT AND DEFINED ENV{HOME})
    set(CMAKE_INSTALL_PREFIX "$ENV{HOME}/.local" CACHE PATH "Install prefix (per user)" FORCE)
endif()
set(PLUMO_INSTALL_PROGRAM_DIR "lib/plumo" CACHE STRING
    "Program folder: Plumo, libTrelk.so, libTrelkPrint.so, the read-me documents and the settings files")
set(PLUMO_INSTALL_BIN_DIR "bin" CACHE STRING "Folder on the user's PATH for the plumo launcher")
set(PLUMO_INSTALL_DATA_DIR "share" CACHE STRING
    "Data folder for the desktop entry, the AppStream metadata and the icons (install.sh passes XDG_DATA_HOME)")
set(PLUMO_INSTALL_MAN_DIR "share/man" CACHE STRING
    "Manual pages; man finds PREFIX/share/man from PREFIX/bin on the PATH")

# Plumo loads libTrelk.so, and libTrelk.so loads libTrelkPrint.so on the first print, by
# path from their own folder, so no binary needs an RPATH: INSTALL_RPATH stays empty and
# install removes the build-tree one.
install(TARGETS Plumo Trelk TrelkPrint
    RUNTIME DESTINATION "${PLUMO_INSTALL_PROGRAM_DIR}"
    LIBRARY DESTINATION "${PLUMO_INSTALL_PROGRAM_DIR}")
install(FILES
    "${CMAKE_BINARY_DIR}/bin/Sorvane.pdf"
    "${CMAKE_BINARY_DIR}/bin/SorvaneEn.pdf"
    "${CMAKE_BINARY_DIR}/bin/SorvaneJa.pdf"
    DESTINATION "${PLUMO_INSTALL_PROGRAM_DIR}" OPTIONAL)
install(TARGETS trelk-eval trelk-ini RUNTIME DESTINATION "${PLUMO_INSTALL_BIN_DIR}")
install(FILES "${CMAKE_SOURCE_DIR}/resources/man/trelk-eval.1"
    "${CMAKE_SOURCE_DIR}/resources/man/trelk-ini.1"
    DESTINATION "${PLUMO_INSTALL_MAN_DIR}/man1")

install(FILES "${CMAKE_SOURCE_DIR}/resources/icons/plumo.svg"
    DESTINATION "${PLUMO_INSTALL_DATA_DIR}/icons/hicolor/scalable/apps"
    RENAME "${PLUMO_APP_ID}.svg")
foreach(size 48 64 128 256)
    install(FILES "${CMAKE_SOURCE_DIR}/resources/icons/plumo-${size}.png"
        DESTINATION "${PLUMO_INSTALL_DATA_DIR}/icons/hicolor/${size}x${size}/apps"
        RENAME "${PLUMO_APP_ID}.png")
endforeach()

configure_file("${CMAKE_SOURCE_DIR}/resources/plumo.metainfo.xml.in"
    "${CMAKE_BINARY_DIR}/${PLUMO_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/${PLUMO_APP_ID}.metainfo.xml"
    DESTINATION "${PLUMO_INSTALL_DATA_DIR}/metainfo")

# The launcher and the desktop entry name the program by its final path, known only when
# installing (--prefix may differ from the configured prefix).
install(CODE "
set(PLUMO_SOURCE_DIR [[${CMAKE_SOURCE_DIR}]])
set(PLUMO_STAGE_DIR [[${CMAKE_BINARY_DIR}/plumo-install]])
set(PLUMO_INSTALL_PROGRAM_DIR [[${PLUMO_INSTALL_PROGRAM_DIR}]])
set(PLUMO_INSTALL_BIN_DIR [[${PLUMO_INSTALL_BIN_DIR}]])
set(PLUMO_INSTALL_DATA_DIR [[${PLUMO_INSTALL_DATA_DIR}]])
set(PLUMO_APP_ID [[${PLUMO_APP_ID}]])
")
install(SCRIPT "${CMAKE_CURRENT_LIST_DIR}/PlumoInstallUser.cmake")
