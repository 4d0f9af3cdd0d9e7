# The pure engines of the search, the grid and the word page.
lexiscan_add_test(tst_statements SOURCES tst_statements.cpp LIBS lexiscan_engine)
lexiscan_add_test(tst_hugepageheap SOURCES tst_hugepageheap.cpp LIBS lexiscan_engine)
lexiscan_add_test(tst_gridlogic SOURCES tst_gridlogic.cpp LIBS lexiscan_engine commatext)
lexiscan_add_test(tst_searchdb SOURCES tst_searchdb.cpp LIBS lexiscan_engine lexiscan_testdb)
lexiscan_add_test(tst_searchequivalence SOURCES tst_searchequivalence.cpp LIBS lexiscan_engine lexiscan_testdb)
lexiscan_add_test(tst_searchrunner SOURCES tst_searchrunner.cpp LIBS lexiscan_engine lexiscan_testdb)
lexiscan_add_test(tst_searchwindow SOURCES tst_searchwindow.cpp LIBS lexiscan_window lexiscan_testdb)
lexiscan_add_test(tst_tiles SOURCES tst_tiles.cpp LIBS lexiscan_engine)
