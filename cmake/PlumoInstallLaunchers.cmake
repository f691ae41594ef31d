# Runs at install time, after the files of PlumoInstall.cmake: writes the launcher and the
# desktop entry with the program's final path. Both are installed through file(INSTALL),
# which puts them under DESTDIR in a staged install and records them in the install
# manifest.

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
file(INSTALL DESTINATION "${plumo_bin_dir}" TYPE PROGRAM FILES "${PLUMO_STAGE_DIR}/plumo")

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
file(INSTALL DESTINATION "${plumo_data_dir}/applications" TYPE FILE
    FILES "${PLUMO_STAGE_DIR}/${PLUMO_APP_ID}.desktop")
