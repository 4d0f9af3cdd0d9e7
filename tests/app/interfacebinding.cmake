# The program's binding to the interface plug-in, against the real plug-in.
# The library is copied beside the test program, which stands for the
# program's folder.
if(LEXISCAN_BUILD_INTERFACE)
  lexiscan_add_test(tst_interfacebinding SOURCES tst_interfacebinding.cpp LIBS lexiscan_plugins)
  add_dependencies(tst_interfacebinding Skinlet)
  add_custom_command(TARGET tst_interfacebinding POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Skinlet>
            $<TARGET_FILE_DIR:tst_interfacebinding>)
endif()
