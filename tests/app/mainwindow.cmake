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
