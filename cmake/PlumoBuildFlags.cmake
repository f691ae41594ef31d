# The source date, PLUMO_SOURCE_DATE_EPOCH: every date the build writes into what it makes
# (the read-me PDFs, the resources compiled into the program, the package's file times)
# is this one, so that the same commit builds the same bytes at any time. SOURCE_DATE_EPOCH
# from the environment wins; otherwise it is the last commit's date, or, outside a git
# checkout, the date of the latest entry of packaging/deb/changelog.
function(plumo_source_date out)
    if(NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
        set(${out} "$ENV{SOURCE_DATE_EPOCH}" PARENT_SCOPE)
        return()
    endif()
    find_program(PLUMO_GIT git)
    if(PLUMO_GIT)
        # Only when the source folder is the top of its own checkout, not a copy of the
        # sources lying in some other repository's folder.
        execute_process(COMMAND "${PLUMO_GIT}" rev-parse --show-toplevel
            WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}" RESULT_VARIABLE status
            OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        if(status EQUAL 0)
            file(REAL_PATH "${top}" top)
            file(REAL_PATH "${CMAKE_SOURCE_DIR}" source)
        endif()
        if(status EQUAL 0 AND top STREQUAL source)
            execute_process(COMMAND "${PLUMO_GIT}" log -1 --format=%ct
                WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}" RESULT_VARIABLE status
                OUTPUT_VARIABLE date OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
            # A new commit or checkout moves HEAD, which logs/HEAD records: configure again.
            execute_process(COMMAND "${PLUMO_GIT}" rev-parse --path-format=absolute
                --git-path logs/HEAD
                WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}" OUTPUT_VARIABLE head_log
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
            if(EXISTS "${head_log}")
                set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY
                    CMAKE_CONFIGURE_DEPENDS "${head_log}")
            endif()
            if(status EQUAL 0 AND date MATCHES "^[0-9]+$")
                set(${out} "${date}" PARENT_SCOPE)
                return()
            endif()
        endif()
    endif()
    # The trailer line of the latest entry: " -- NAME <MAIL>  Mon, 14 Dec 2026 00:00:00 +0000"
    set(changelog "${CMAKE_SOURCE_DIR}/packaging/deb/changelog")
    file(STRINGS "${changelog}" trailer REGEX "^ -- .*>  " LIMIT_COUNT 1)
    string(REGEX REPLACE "^ -- .*>  " "" when "${trailer}")
    execute_process(COMMAND date -u -d "${when}" +%s RESULT_VARIABLE status
        OUTPUT_VARIABLE date OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(NOT status EQUAL 0 OR NOT date MATCHES "^[0-9]+$")
        message(FATAL_ERROR "No source date: set SOURCE_DATE_EPOCH, build from a git checkout "
            "or give ${changelog} a dated entry")
    endif()
    set(${out} "${date}" PARENT_SCOPE)
endfunction()
plumo_source_date(PLUMO_SOURCE_DATE_EPOCH)
if(NOT PLUMO_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is not a number of seconds: ${PLUMO_SOURCE_DATE_EPOCH}")
endif()
message(STATUS "Source date: ${PLUMO_SOURCE_DATE_EPOCH}")
# rcc writes each file's modification time into the compiled resources from format 2 on,
# and a checkout's files carry the time they were checked out. Format 1 stores no times;
# nothing in Plumo asks a resource for its date.
set(CMAKE_AUTORCC_OPTIONS --format-version 1)

# Debian's hardening flags from dpkg-buildflags (stack protector, _FORTIFY_SOURCE, format
# checks, RELRO; more with DEB_BUILD_MAINT_OPTIONS=hardening=+all), for optimised builds
# without sanitizers, so that the package is built the way Debian builds its own.
# dpkg-buildflags' -g and -O2 are left out: the build type chooses those.
option(PLUMO_DEBIAN_BUILDFLAGS "Add Debian's hardening flags from dpkg-buildflags" ON)

set(plumo_optimised_types Release RelWithDebInfo MinSizeRel)
if(NOT PLUMO_DEBIAN_BUILDFLAGS OR PLUMO_SANITIZE OR PLUMO_FUZZ
   OR NOT CMAKE_BUILD_TYPE IN_LIST plumo_optimised_types)
    return()
endif()
find_program(PLUMO_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT PLUMO_DPKG_BUILDFLAGS)
    message(STATUS "dpkg-buildflags not found: building without Debian's hardening flags")
    return()
endif()

function(plumo_buildflags out name)
    execute_process(COMMAND "${PLUMO_DPKG_BUILDFLAGS}" --get ${name}
        WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(REMOVE_ITEM flags -g -O2)
    set(${out} ${flags} PARENT_SCOPE)
endfunction()

plumo_buildflags(plumo_cppflags CPPFLAGS)
plumo_buildflags(plumo_cxxflags CXXFLAGS)
plumo_buildflags(plumo_ldflags LDFLAGS)
add_compile_options(${plumo_cppflags} ${plumo_cxxflags})
# dpkg-buildflags maps the folder it runs in, the source folder, to "." in file names the
# compiler writes. The build folder, which holds the sources moc and rcc generate and may lie
# anywhere, gets its own map, given last so that it wins when it lies inside the source
# folder: the binaries do not depend on where either folder is.
add_compile_options(-ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
add_link_options(${plumo_ldflags})
message(STATUS "Debian build flags: ${plumo_cppflags} ${plumo_cxxflags}; link: ${plumo_ldflags}")
