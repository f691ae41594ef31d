# Runs at install time, after the files of PlumoInstall.cmake: writes the launcher and the
# desktop entry with the program's final path, puts a Tessel.ini for the user's language
# into a program folder that has none, and lists the installed files for the uninstaller.
# Tessel.ini and Money.ini are never overwritten.

function(plumo_final_path out dir)
    if(IS_ABSOLUTE "${dir}")
        set(${out} "${dir}" PARENT_SCOPE)
    else()
        set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
    endif()
endfunction()

plumo_final_path(plumo_program_dir "${PLUMO_INSTALL_PROGRAM_DIR}")
plumo_final_path(plumo_bin_dir "${PLUMO_INSTALL_BIN_DIR}")
plumo_final_path(plumo_data_dir "${PLUMO_INSTALL_DATA_DIR}")
set(plumo_program "${plumo_program_dir}/Plumo")
file(MAKE_DIRECTORY "${PLUMO_STAGE_DIR}")

# The launcher: the path in single quotes, each quote written as '\''.
string(REPLACE "'" "'\\''" plumo_sh_path "${plumo_program}")
file(WRITE "${PLUMO_STAGE_DIR}/plumo" "#!/bin/sh\nexec '${plumo_sh_path}' \"$@\"\n")
file(INSTALL DESTINATION "$ENV{DESTDIR}${plumo_bin_dir}" TYPE PROGRAM
    FILES "${PLUMO_STAGE_DIR}/plumo")

# The desktop entry starts the program by its absolute path, so it works even where the
# session's PATH lacks the launcher's folder. Exec takes the path in double quotes with
# \ " ` $ escaped, and every backslash of a desktop-entry value is doubled again.
string(REPLACE "\\" "\\\\" plumo_exec "${plumo_program}")
string(REPLACE "\"" "\\\"" plumo_exec "${plumo_exec}")
string(REPLACE "`" "\\`" plumo_exec "${plumo_exec}")
string(REPLACE "$" "\\$" plumo_exec "${plumo_exec}")
string(REPLACE "%" "%%" plumo_exec "${plumo_exec}")
string(REPLACE "\\" "\\\\" plumo_exec "${plumo_exec}")
string(REPLACE "\\" "\\\\" plumo_tryexec "${plumo_program}")
file(READ "${PLUMO_SOURCE_DIR}/resources/plumo.desktop" plumo_desktop)
string(REPLACE "\nExec=plumo\n" "\nExec=\"${plumo_exec}\"\n" plumo_desktop "${plumo_desktop}")
string(REPLACE "\nTryExec=plumo\n" "\nTryExec=${plumo_tryexec}\n" plumo_desktop "${plumo_desktop}")
string(REPLACE "\nIcon=plumo\n" "\nIcon=${PLUMO_APP_ID}\n" plumo_desktop "${plumo_desktop}")
file(WRITE "${PLUMO_STAGE_DIR}/${PLUMO_APP_ID}.desktop" "${plumo_desktop}")
file(INSTALL DESTINATION "$ENV{DESTDIR}${plumo_data_dir}/applications" TYPE FILE
    FILES "${PLUMO_STAGE_DIR}/${PLUMO_APP_ID}.desktop")

execute_process(COMMAND sh "${PLUMO_SOURCE_DIR}/scripts/seed-tessel.sh"
                        "$ENV{DESTDIR}${plumo_program_dir}"
                RESULT_VARIABLE plumo_seed_status)
if(NOT plumo_seed_status EQUAL 0)
    message(FATAL_ERROR "Could not write Tessel.ini into ${plumo_program_dir}")
endif()

set(plumo_manifest "")
foreach(plumo_file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
    if(NOT "$ENV{DESTDIR}" STREQUAL "")
        string(FIND "${plumo_file}" "$ENV{DESTDIR}" plumo_at)
        if(plumo_at EQUAL 0)
            string(LENGTH "$ENV{DESTDIR}" plumo_destdir_length)
            string(SUBSTRING "${plumo_file}" ${plumo_destdir_length} -1 plumo_file)
        endif()
    endif()
    string(APPEND plumo_manifest "${plumo_file}\n")
endforeach()
file(WRITE "$ENV{DESTDIR}${plumo_program_dir}/install-manifest.txt" "${plumo_manifest}")

message(STATUS "Plumo is installed in ${plumo_program_dir}")
message(STATUS "Settings files: ${plumo_program_dir}/Tessel.ini and Money.ini")
message(STATUS "Launcher: ${plumo_bin_dir}/plumo")
