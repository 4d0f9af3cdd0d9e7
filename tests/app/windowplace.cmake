# Where the user left the program, kept with the settings.
lexiscan_add_test(tst_windowplace SOURCES tst_windowplace.cpp LIBS lexiscan_window lexiscan_testdb)
