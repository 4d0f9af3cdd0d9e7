# The program's binding to the interface plug-in, against the real plug-in.
# The library is copied beside the test program, which stands for the
# program's folder.
if(TARGET Skinlet)
  lexiscan_add_test(tst_interfacebinding
    SOURCES tst_interfacebinding.cpp
            ${CMAKE_SOURCE_DIR}/app/plugins/interfacebinding.cpp
            ${CMAKE_SOURCE_DIR}/app/plugins/interfacebinding.h
            ${CMAKE_SOURCE_DIR}/app/plugins/pluginloader.cpp
            ${CMAKE_SOURCE_DIR}/app/plugins/pluginloader.h
    LIBS skinlet_api Qt6::Widgets)
  target_include_directories(tst_interfacebinding PRIVATE ${CMAKE_SOURCE_DIR}/app)
  add_dependencies(tst_interfacebinding Skinlet)
  add_custom_command(TARGET tst_interfacebinding POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Skinlet>
            $<TARGET_FILE_DIR:tst_interfacebinding>)
endif()
