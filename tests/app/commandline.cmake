# The program's command line.
lexiscan_add_test(tst_commandline SOURCES tst_commandline.cpp LIBS lexiscan_commandline)
# Its searches, through the program's process on the fixture dictionary.
lexiscan_add_test(tst_commandlinesearch SOURCES tst_commandlinesearch.cpp LIBS lexiscan_testdb Qt6::Core)
add_dependencies(tst_commandlinesearch Lexiscan)
