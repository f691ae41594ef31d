# Installs Plumo. Everything the program needs lives in one program folder, with Tessel.ini
# and Money.ini kept next to Plumo and libTrelk.so. A launcher and the command-line tools go
# to a folder on PATH, their manual pages beside it, the desktop entry, the AppStream
# metadata and the icons to the data folder.
#
#   cmake --install <build dir> [--prefix <dir>]         for the current user
#   DESTDIR=<root> cmake --install <build dir> --prefix /usr   staged, as packagers do
#
# Relative folders below are taken under CMAKE_INSTALL_PREFIX, which defaults to ~/.local;
# ./install.sh wraps this with a Release build. The rules come in three components: Plumo
# (what the program is made of, also what the Debian package holds), PerUser (the seeded
# Tessel.ini and the manifest for the uninstaller, written by an install that someone runs)
# and DebianDocs (PlumoPackage.cmake: only in the package).

# The folders (PLUMO_INSTALL_*_DIR) come from PlumoInstallDirs.cmake.

# Plumo loads libTrelk.so, and libTrelk.so loads libTrelkPrint.so on the first print and
# libTrelkRatesNet.so on the first download of reference rates, by
# path from their own folder, so no binary needs an RPATH: INSTALL_RPATH stays empty and
# install removes the build-tree one.
install(TARGETS Plumo Trelk TrelkPrint TrelkRatesNet
    RUNTIME DESTINATION "${PLUMO_INSTALL_PROGRAM_DIR}" COMPONENT Plumo
    LIBRARY DESTINATION "${PLUMO_INSTALL_PROGRAM_DIR}" COMPONENT Plumo)
install(FILES
    "${CMAKE_BINARY_DIR}/bin/Sorvane.pdf"
    "${CMAKE_BINARY_DIR}/bin/SorvaneEn.pdf"
    "${CMAKE_BINARY_DIR}/bin/SorvaneJa.pdf"
    DESTINATION "${PLUMO_INSTALL_PROGRAM_DIR}" COMPONENT Plumo OPTIONAL)
install(TARGETS trelk-eval trelk-ini trelk-rates RUNTIME DESTINATION "${PLUMO_INSTALL_BIN_DIR}" COMPONENT Plumo)

# Manual pages are installed compressed, as Debian wants them; man reads them either way.
# gzip -n leaves out the name and time, so that a rebuild gives the same bytes.
set(plumo_man_pages plumo trelk-eval trelk-ini trelk-rates)
set(plumo_man_outputs "")
foreach(page IN LISTS plumo_man_pages)
    set(source "${CMAKE_SOURCE_DIR}/resources/man/${page}.1")
    set(output "${CMAKE_BINARY_DIR}/man/${page}.1.gz")
    add_custom_command(OUTPUT "${output}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/man"
        COMMAND sh -c "gzip -9 -n -c \"$0\" > \"$1\"" "${source}" "${output}"
        DEPENDS "${source}" VERBATIM)
    list(APPEND plumo_man_outputs "${output}")
endforeach()
add_custom_target(plumo_man ALL DEPENDS ${plumo_man_outputs})
install(FILES ${plumo_man_outputs} DESTINATION "${PLUMO_INSTALL_MAN_DIR}/man1" COMPONENT Plumo)

install(FILES "${CMAKE_SOURCE_DIR}/resources/icons/plumo.svg"
    DESTINATION "${PLUMO_INSTALL_DATA_DIR}/icons/hicolor/scalable/apps"
    RENAME "${PLUMO_APP_ID}.svg" COMPONENT Plumo)
foreach(size 48 64 128 256)
    install(FILES "${CMAKE_SOURCE_DIR}/resources/icons/plumo-${size}.png"
        DESTINATION "${PLUMO_INSTALL_DATA_DIR}/icons/hicolor/${size}x${size}/apps"
        RENAME "${PLUMO_APP_ID}.png" COMPONENT Plumo)
endforeach()

configure_file("${CMAKE_SOURCE_DIR}/resources/plumo.metainfo.xml.in"
    "${CMAKE_BINARY_DIR}/${PLUMO_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/${PLUMO_APP_ID}.metainfo.xml"
    DESTINATION "${PLUMO_INSTALL_DATA_DIR}/metainfo" COMPONENT Plumo)

# The launcher and the desktop entry name the program by its final path, known only when
# installing (--prefix may differ from the configured prefix).
install(CODE "
set(PLUMO_SOURCE_DIR [[${CMAKE_SOURCE_DIR}]])
set(PLUMO_STAGE_DIR [[${CMAKE_BINARY_DIR}/plumo-install]])
set(PLUMO_INSTALL_PROGRAM_DIR [[${PLUMO_INSTALL_PROGRAM_DIR}]])
set(PLUMO_INSTALL_BIN_DIR [[${PLUMO_INSTALL_BIN_DIR}]])
set(PLUMO_INSTALL_DATA_DIR [[${PLUMO_INSTALL_DATA_DIR}]])
set(PLUMO_APP_ID [[${PLUMO_APP_ID}]])
" ALL_COMPONENTS)
install(SCRIPT "${CMAKE_CURRENT_LIST_DIR}/PlumoInstallLaunchers.cmake" COMPONENT Plumo)

# Last: the manifest lists everything installed before it.
install(SCRIPT "${CMAKE_CURRENT_LIST_DIR}/PlumoInstallUser.cmake" COMPONENT PerUser)
