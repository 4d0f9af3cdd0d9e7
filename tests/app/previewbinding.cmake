# The program's binding to the print-preview plug-in; the test loads the
# plug-in from the program folder when it is built.
lexiscan_add_test(tst_previewbinding SOURCES tst_previewbinding.cpp LIBS lexiscan_plugins)
if(LEXISCAN_BUILD_PREVIEW)
  add_dependencies(tst_previewbinding Printlet)
endif()
