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
add_link_options(${plumo_ldflags})
message(STATUS "Debian build flags: ${plumo_cppflags} ${plumo_cxxflags}; link: ${plumo_ldflags}")
