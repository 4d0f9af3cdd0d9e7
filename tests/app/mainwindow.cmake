# The main window, its settings file, the games and the single-instance check.
lexiscan_add_test(tst_settings SOURCES tst_settings.cpp LIBS lexiscan_window)
lexiscan_add_test(tst_mainwindow SOURCES tst_mainwindow.cpp mainwindowfixture.h LIBS lexiscan_window)
lexiscan_add_test(tst_games SOURCES tst_games.cpp mainwindowfixture.h LIBS lexiscan_window)

add_executable(singleinstance_helper singleinstance_helper.cpp)
target_link_libraries(singleinstance_helper PRIVATE lexiscan_window)
lexiscan_add_test(tst_singleinstance SOURCES tst_singleinstance.cpp LIBS lexiscan_window TIMEOUT 120)
target_compile_definitions(tst_singleinstance PRIVATE
  SINGLEINSTANCE_HELPER="$<TARGET_FILE:singleinstance_helper>")
add_dependencies(tst_singleinstance singleinstance_helper)

lexiscan_add_test(tst_mainwindow_db SOURCES tst_mainwindow_db.cpp mainwindowfixture.h
  LIBS lexiscan_window lexiscan_testdb)

# The information page with the real preview plug-in, copied beside the
# test program (the program's folder).
if(LEXISCAN_BUILD_PREVIEW)
  lexiscan_add_test(tst_informationpage SOURCES tst_informationpage.cpp LIBS lexiscan_window)
  add_dependencies(tst_informationpage Printlet)
  add_custom_command(TARGET tst_informationpage POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Printlet>
            $<TARGET_FILE_DIR:tst_informationpage>)
endif()

# Faults of the database and the file system: the window in a process of
# its own for each, on a copy of the fixture dictionary (made by the
# installation test's fixture maker).
if(LEXISCAN_BUILD_PREVIEW AND LEXISCAN_BUILD_INTERFACE)
  add_executable(fault_probe faultprobe.cpp)
  target_link_libraries(fault_probe PRIVATE lexiscan_window)
  lexiscan_add_test(tst_faults SOURCES tst_faults.cpp LIBS Qt6::Core TIMEOUT 300)
  target_compile_definitions(tst_faults PRIVATE
    FAULT_PROBE="$<TARGET_FILE:fault_probe>"
    FIXTURE_MAKER="$<TARGET_FILE:make_fixture_data>")
  add_dependencies(tst_faults fault_probe make_fixture_data)

  # A folder of someone else's with a dictionary, a plug-in row and the
  # shared object it names: the program's servers load no code from it.
  add_library(planted_plugin MODULE planted_plugin.c)
  lexiscan_add_test(tst_foreignfolder SOURCES tst_foreignfolder.cpp LIBS lexiscan_db TIMEOUT 300)
  target_compile_definitions(tst_foreignfolder PRIVATE
    FAULT_PROBE="$<TARGET_FILE:fault_probe>"
    FIXTURE_MAKER="$<TARGET_FILE:make_fixture_data>"
    PLANTED_PLUGIN="$<TARGET_FILE:planted_plugin>")
  add_dependencies(tst_foreignfolder fault_probe make_fixture_data planted_plugin Lexiscan)
endif()

# Rhymes and verses in the window: quality column, filters, verse page.
lexiscan_add_test(tst_versepage SOURCES tst_versepage.cpp mainwindowfixture.h LIBS lexiscan_window lexiscan_testdb)
