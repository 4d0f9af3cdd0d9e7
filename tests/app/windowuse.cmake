# The main window driven as its users drive it: keys, clicks and window
# activations, on the fixture dictionary.
lexiscan_add_test(tst_windowuse SOURCES tst_windowuse.cpp LIBS lexiscan_window lexiscan_testdb)

# The shipped "Lexiscan.xml" applied to the real main window by the real
# interface plug-in, copied beside the test program (the program's folder).
if(LEXISCAN_BUILD_INTERFACE)
  lexiscan_add_test(tst_shippedcaptions SOURCES tst_shippedcaptions.cpp LIBS lexiscan_window)
  target_compile_definitions(tst_shippedcaptions PRIVATE LEXISCAN_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_dependencies(tst_shippedcaptions Skinlet)
  add_custom_command(TARGET tst_shippedcaptions POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Skinlet>
            $<TARGET_FILE_DIR:tst_shippedcaptions>)
endif()

# Ten thousand hostile searches through the window's handlers.
lexiscan_add_test(tst_searchload SOURCES tst_searchload.cpp LIBS lexiscan_window lexiscan_testdb TIMEOUT 600)
# The Scrabble blanks and the syllable bounds through the window.
lexiscan_add_test(tst_blanksyllables SOURCES tst_blanksyllables.cpp mainwindowfixture.h
  LIBS lexiscan_window lexiscan_testdb)
# The list saved and printed, with the print-preview plug-in beside the test.
lexiscan_add_test(tst_listoutput SOURCES tst_listoutput.cpp mainwindowfixture.h LIBS lexiscan_window lexiscan_testdb)
if(LEXISCAN_BUILD_PREVIEW)
  add_dependencies(tst_listoutput Printlet)
  add_custom_command(TARGET tst_listoutput POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Printlet> $<TARGET_FILE_DIR:tst_listoutput>)
endif()
