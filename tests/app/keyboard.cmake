# The window's keys and the buttons' access letters.
lexiscan_add_test(tst_keyboard SOURCES tst_keyboard.cpp LIBS lexiscan_window lexiscan_testdb)
