# Runs at install time, last, for an install that someone runs (not for the package):
# puts a Tessel.ini for the user's language into a program folder that has none, and
# lists the installed files for the uninstaller. Tessel.ini and Money.ini are never
# overwritten. Unlike file(INSTALL), these plain file operations do not know DESTDIR, so
# it is added here; the manifest lists the final paths, without it.

if(IS_ABSOLUTE "${PLUMO_INSTALL_PROGRAM_DIR}")
    set(plumo_program_dir "${PLUMO_INSTALL_PROGRAM_DIR}")
else()
    set(plumo_program_dir "${CMAKE_INSTALL_PREFIX}/${PLUMO_INSTALL_PROGRAM_DIR}")
endif()
set(plumo_bin_dir "${PLUMO_INSTALL_BIN_DIR}")
if(NOT IS_ABSOLUTE "${plumo_bin_dir}")
    set(plumo_bin_dir "${CMAKE_INSTALL_PREFIX}/${plumo_bin_dir}")
endif()
set(plumo_staged_program_dir "$ENV{DESTDIR}${plumo_program_dir}")

execute_process(COMMAND sh "${PLUMO_SOURCE_DIR}/scripts/seed-tessel.sh" "${plumo_staged_program_dir}"
                RESULT_VARIABLE plumo_seed_status)
if(NOT plumo_seed_status EQUAL 0)
    message(FATAL_ERROR "Could not write Tessel.ini into ${plumo_staged_program_dir}")
endif()

# file(INSTALL) records each file with DESTDIR in front.
string(LENGTH "$ENV{DESTDIR}" plumo_destdir_length)
set(plumo_manifest "")
foreach(plumo_file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
    if(plumo_destdir_length GREATER 0)
        string(FIND "${plumo_file}" "$ENV{DESTDIR}" plumo_at)
        if(plumo_at EQUAL 0)
            string(SUBSTRING "${plumo_file}" ${plumo_destdir_length} -1 plumo_file)
        endif()
    endif()
    string(APPEND plumo_manifest "${plumo_file}\n")
endforeach()
file(WRITE "${plumo_staged_program_dir}/install-manifest.txt" "${plumo_manifest}")

message(STATUS "Plumo is installed in ${plumo_program_dir}")
message(STATUS "Settings files: ${plumo_program_dir}/Tessel.ini and Money.ini")
message(STATUS "Launcher: ${plumo_bin_dir}/plumo")
