# The readable pronunciation of the word page.
lexiscan_add_test(tst_pronunciation SOURCES tst_pronunciation.cpp LIBS lexiscan_engine)
lexiscan_add_test(tst_wordpagereading SOURCES tst_wordpagereading.cpp LIBS lexiscan_window lexiscan_testdb)
