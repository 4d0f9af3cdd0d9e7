# The readable pronunciation of the word page.
lexiscan_add_test(tst_pronunciation SOURCES tst_pronunciation.cpp LIBS lexiscan_engine)
lexiscan_add_test(tst_wordpagereading SOURCES tst_wordpagereading.cpp LIBS lexiscan_window lexiscan_testdb)
# Rhymes: length compared, quality, gender, final consonants.
lexiscan_add_test(tst_rhyme SOURCES tst_rhyme.cpp LIBS lexiscan_engine)
# Syllables of verse, metres, caesura and rhyme schemes.
lexiscan_add_test(tst_verse SOURCES tst_verse.cpp LIBS lexiscan_engine)
# The synthesizer's voice to a file, and a missing sound output.
lexiscan_add_test(tst_speech SOURCES tst_speech.cpp LIBS lexiscan_engine)
