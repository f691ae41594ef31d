# The Debian package, made by CPack from a Release build:
#
#   cmake --build BUILD && (cd BUILD && cpack -G DEB)     -> BUILD/plumo_<version>_<arch>.deb
#
# The package holds the Plumo and DebianDocs install components under /usr: the program
# folder /usr/lib/plumo, the launcher and the tools in /usr/bin, manual pages, desktop
# entry, AppStream metadata, icons and /usr/share/doc/plumo. The PerUser component (a
# seeded Tessel.ini, the install manifest) stays out. CPack installs with DESTDIR set to
# its staging folder, so the launcher and the desktop entry name /usr/lib/plumo/Plumo.

# Debian's documents of the package: the terms in the machine-readable copyright format,
# the changelog compressed, and the lintian overrides with their reasons.
set(plumo_changelog "${CMAKE_BINARY_DIR}/packaging/changelog.gz")
add_custom_command(OUTPUT "${plumo_changelog}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/packaging"
    COMMAND sh -c "gzip -9 -n -c \"$0\" > \"$1\"" "${CMAKE_SOURCE_DIR}/packaging/deb/changelog"
            "${plumo_changelog}"
    DEPENDS "${CMAKE_SOURCE_DIR}/packaging/deb/changelog" VERBATIM)
add_custom_target(plumo_changelog ALL DEPENDS "${plumo_changelog}")
install(FILES "${CMAKE_SOURCE_DIR}/packaging/deb/copyright" "${plumo_changelog}"
    DESTINATION "share/doc/plumo" COMPONENT DebianDocs EXCLUDE_FROM_ALL)
install(FILES "${CMAKE_SOURCE_DIR}/packaging/deb/plumo.lintian-overrides"
    DESTINATION "share/lintian/overrides" RENAME plumo COMPONENT DebianDocs EXCLUDE_FROM_ALL)

set(PLUMO_PACKAGE_MAINTAINER "Norvik <plumo@plumo-calculator.example>" CACHE STRING
    "Maintainer field of the Debian package")

# The same commit makes the same package: CPack dates every member of the archives with
# SOURCE_DATE_EPOCH when that is set while it runs, so the generated options file sets it to
# the build's source date (PlumoBuildFlags.cmake); folders are made with the same
# permissions whatever the umask.
set(plumo_cpack_options "${CMAKE_BINARY_DIR}/packaging/PlumoCPackOptions.cmake")
file(CONFIGURE OUTPUT "${plumo_cpack_options}"
    CONTENT "set(ENV{SOURCE_DATE_EPOCH} [[@PLUMO_SOURCE_DATE_EPOCH@]])\n" @ONLY)
set(CPACK_PROJECT_CONFIG_FILE "${plumo_cpack_options}")
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME plumo)
set(CPACK_PACKAGE_VENDOR Norvik)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculator with a paper tape, currency and unit converter")
set(CPACK_PACKAGE_CONTACT "${PLUMO_PACKAGE_MAINTAINER}")
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${CMAKE_BINARY_DIR};Plumo;Plumo;/"
    "${CMAKE_BINARY_DIR};Plumo;DebianDocs;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PLUMO_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PLUMO_PUBLISHER_URL}/Norvik/")
# Without qt6-wayland, Qt runs Plumo through XWayland on a Wayland desktop; without Qt's
# translations, Qt's own dialogs and menus stay English; without a Japanese font,
# Japanese messages and the About box in Japanese show empty boxes; without the system's
# certificates, no download of reference rates over HTTPS can succeed.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "qt6-wayland, qt6-translations-l10n, fonts-ipafont-gothic, ca-certificates")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Plumo loads libTrelk.so, and libTrelk.so libTrelkPrint.so and libTrelkRatesNet.so, by path
# from the program
# folder; dpkg-shlibdeps resolves their own dependencies there.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${CMAKE_BINARY_DIR}/bin")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Plumo evaluates whole expressions typed or keyed into an entry line and keeps
every result on a paper tape that can be printed or saved as a text file. It
has operators, powers, percentages, square roots and twelve functions, a
converter for 30 currency and 10 unit conversions with editable rates, and
seven interface languages.
.
The command-line tools trelk-eval and trelk-ini run the calculator's evaluator
from the shell and read or write Plumo's settings files; trelk-rates turns the
European Central Bank's reference rates into Plumo's fifteen currency rates.")

include(CPack)
