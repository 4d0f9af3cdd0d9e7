# The program's command line.
lexiscan_add_test(tst_commandline SOURCES tst_commandline.cpp LIBS lexiscan_commandline)
