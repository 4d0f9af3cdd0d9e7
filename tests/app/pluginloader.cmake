# The plug-in loader shared by the two bindings.
lexiscan_add_test(tst_pluginloader
  SOURCES tst_pluginloader.cpp
          ${CMAKE_SOURCE_DIR}/app/plugins/pluginloader.cpp
          ${CMAKE_SOURCE_DIR}/app/plugins/pluginloader.h
  LIBS printlet_api Qt6::Widgets)
target_include_directories(tst_pluginloader PRIVATE ${CMAKE_SOURCE_DIR}/app)
if(TARGET Printlet)
  add_dependencies(tst_pluginloader Printlet)
endif()
