# Installation under the usual prefixes:
#   bin/lexiscan                      the command (a link to the program)
#   lib/lexiscan/                     the program, its two plug-ins and the
#                                     plug-in's metafile helper
#   share/lexiscan/                   the dictionary (data/), the server's
#                                     files (share/), pictures (res/),
#                                     LexiscanV3.rtf, Lexiscan.xml
#   share/applications, share/metainfo, share/icons/hicolor, share/man/man1,
#   share/doc/lexiscan                desktop integration and documentation
# The program finds share/lexiscan from its own folder (programpaths.cpp).
#
# The dictionary is taken from the program folder's data/ (built by
# dictionary/build-dictionary.sh), or from the data folder named by the
# environment variable LEXISCAN_DATA_DIR at install time (the tests install
# a small one).
include(GNUInstallDirs)

set(LEXISCAN_INSTALL_LIBDIR lib/lexiscan CACHE STRING "Private folder of the program and its plug-ins")
set(LEXISCAN_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/lexiscan CACHE STRING "Folder of the program's shared files")
file(RELATIVE_PATH LEXISCAN_INSTALLED_FILES
  /prefix/${LEXISCAN_INSTALL_LIBDIR} /prefix/${LEXISCAN_INSTALL_DATADIR})
if(TARGET lexiscan_engine)
  target_compile_definitions(lexiscan_engine PRIVATE LEXISCAN_INSTALLED_FILES="${LEXISCAN_INSTALLED_FILES}")
endif()

set(LEXISCAN_DESKTOP_ID org.example.lexiscan)

# The program and its plug-ins, side by side as in the program folder.
foreach(target Lexiscan Printlet Skinlet skinlet-metafile)
  if(TARGET ${target})
    install(TARGETS ${target}
      RUNTIME DESTINATION ${LEXISCAN_INSTALL_LIBDIR}
      LIBRARY DESTINATION ${LEXISCAN_INSTALL_LIBDIR})
  endif()
endforeach()

if(NOT TARGET Lexiscan)
  return()
endif()

# The command on PATH: a relative link, so that the installation can move.
file(RELATIVE_PATH lexiscan_link_target
  /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${LEXISCAN_INSTALL_LIBDIR}/Lexiscan)
install(CODE "
  set(bindir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(MAKE_DIRECTORY \"\${bindir}\")
  message(STATUS \"Installing: \${bindir}/lexiscan -> ${lexiscan_link_target}\")
  file(CREATE_LINK \"${lexiscan_link_target}\" \"\${bindir}/lexiscan\" SYMBOLIC)
")

# The program's shared files.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/res/ DESTINATION ${LEXISCAN_INSTALL_DATADIR}/res)
install(FILES ${CMAKE_SOURCE_DIR}/LexiscanV3.rtf ${CMAKE_SOURCE_DIR}/Lexiscan.xml
  DESTINATION ${LEXISCAN_INSTALL_DATADIR})
install(DIRECTORY ${LEXISCAN_MARIADB_SHARE}/charsets DESTINATION ${LEXISCAN_INSTALL_DATADIR}/share)
install(FILES ${LEXISCAN_MARIADB_SHARE}/french/errmsg.sys DESTINATION ${LEXISCAN_INSTALL_DATADIR}/share/french)

# The dictionary's table files (and the server's two empty system tables),
# without whatever a server wrote beside them (logs, control files).
install(CODE "
  set(from \"\$ENV{LEXISCAN_DATA_DIR}\")
  if(from STREQUAL \"\")
    set(from \"${LEXISCAN_PROGRAM_DIR}/data\")
  endif()
  if(NOT EXISTS \"\${from}/dictionnaire/dico.MYD\")
    message(FATAL_ERROR \"No dictionary in \${from}/dictionnaire: build it first \"
                        \"(dictionary/build-dictionary.sh) or set LEXISCAN_DATA_DIR.\")
  endif()
  foreach(database dictionnaire mysql)
    if(IS_DIRECTORY \"\${from}/\${database}\")
      file(INSTALL \"\${from}/\${database}\"
        DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${LEXISCAN_INSTALL_DATADIR}/data\"
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
        DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                              WORLD_READ WORLD_EXECUTE
        FILES_MATCHING PATTERN \"*.frm\" PATTERN \"*.MYD\" PATTERN \"*.MYI\" PATTERN \"db.opt\")
    endif()
  endforeach()
")

# Desktop integration: entry, AppStream description, icons.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${LEXISCAN_DESKTOP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_SOURCE_DIR}/packaging/${LEXISCAN_DESKTOP_ID}.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/packaging/${LEXISCAN_DESKTOP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${LEXISCAN_DESKTOP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(LEXISCAN_ICON_SIZES 16 24 32 48 64 128 256)
add_executable(lexiscan_draw_icon ${CMAKE_SOURCE_DIR}/packaging/icons/drawicon.cpp)
target_link_libraries(lexiscan_draw_icon PRIVATE Qt6::Gui)
set(lexiscan_icons)
foreach(size ${LEXISCAN_ICON_SIZES})
  list(APPEND lexiscan_icons ${CMAKE_BINARY_DIR}/packaging/icons/${size}x${size}/apps/lexiscan.png)
endforeach()
add_custom_command(OUTPUT ${lexiscan_icons}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:lexiscan_draw_icon> ${CMAKE_BINARY_DIR}/packaging/icons ${LEXISCAN_ICON_SIZES}
  DEPENDS lexiscan_draw_icon
  COMMENT "Drawing the program's icons")

# The manual page, compressed as Debian wants it.
configure_file(${CMAKE_SOURCE_DIR}/packaging/lexiscan.1.in ${CMAKE_BINARY_DIR}/packaging/lexiscan.1 @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/lexiscan.1.gz
  COMMAND gzip -9nfk ${CMAKE_BINARY_DIR}/packaging/lexiscan.1
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/lexiscan.1
  COMMENT "Compressing the manual page")
add_custom_target(lexiscan_install_files ALL DEPENDS ${lexiscan_icons} ${CMAKE_BINARY_DIR}/packaging/lexiscan.1.gz)

foreach(size ${LEXISCAN_ICON_SIZES})
  install(FILES ${CMAKE_BINARY_DIR}/packaging/icons/${size}x${size}/apps/lexiscan.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/packaging/lexiscan.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_SOURCE_DIR}/CREDITS.md
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/lexiscan)
