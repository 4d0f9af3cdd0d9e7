# The window's keys and the buttons' access letters.
lexiscan_add_test(tst_keyboard SOURCES tst_keyboard.cpp LIBS lexiscan_window lexiscan_testdb)
# Words lead to words: double clicks, back and forward, recent words.
lexiscan_add_test(tst_wordlinks SOURCES tst_wordlinks.cpp mainwindowfixture.h LIBS lexiscan_window lexiscan_testdb)
# The word games and a new user's first searches, through the window.
lexiscan_add_test(tst_wordgames SOURCES tst_wordgames.cpp mainwindowfixture.h LIBS lexiscan_window lexiscan_testdb)
