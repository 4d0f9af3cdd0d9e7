# Helpers that lay out the program folder.

# Put a target's output file into the program folder.
function(lexiscan_to_program_folder target)
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${LEXISCAN_PROGRAM_DIR}
    LIBRARY_OUTPUT_DIRECTORY ${LEXISCAN_PROGRAM_DIR})
endfunction()

# The embedded server's support files, copied from the installed MariaDB
# packages (same version as the server library).
set(LEXISCAN_MARIADB_SHARE /usr/share/mysql CACHE PATH "MariaDB share folder")
function(lexiscan_copy_server_share destination)
  file(MAKE_DIRECTORY ${destination}/share/french ${destination}/data)
  file(COPY ${LEXISCAN_MARIADB_SHARE}/charsets DESTINATION ${destination}/share)
  file(COPY ${LEXISCAN_MARIADB_SHARE}/french/errmsg.sys DESTINATION ${destination}/share/french)
endfunction()
