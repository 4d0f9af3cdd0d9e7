# The program's binding to the print-preview plug-in; the test loads the
# plug-in from the program folder when it is built.
lexiscan_add_test(tst_previewbinding
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_previewbinding.cpp
          ${CMAKE_SOURCE_DIR}/app/plugins/previewbinding.cpp
          ${CMAKE_SOURCE_DIR}/app/plugins/previewbinding.h
          ${CMAKE_SOURCE_DIR}/app/plugins/pluginloader.cpp
          ${CMAKE_SOURCE_DIR}/app/plugins/pluginloader.h
  LIBS printlet_api Qt6::Widgets)
target_include_directories(tst_previewbinding PRIVATE ${CMAKE_SOURCE_DIR}/app)
if(TARGET Printlet)
  add_dependencies(tst_previewbinding Printlet)
endif()
