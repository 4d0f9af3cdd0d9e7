# The plug-in loader shared by the two bindings.
lexiscan_add_test(tst_pluginloader SOURCES tst_pluginloader.cpp LIBS lexiscan_plugins)
if(LEXISCAN_BUILD_PREVIEW)
  add_dependencies(tst_pluginloader Printlet)
endif()
