# Tests of the RTF reader (preview/richtext), included from
# tests/preview/CMakeLists.txt.
lexiscan_add_test(tst_rtftokenizer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_rtftokenizer.cpp
  LIBS printlet_rtf)
lexiscan_add_test(tst_rtfreader
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_rtfreader.cpp
  LIBS printlet_rtf)
lexiscan_add_test(tst_rtffuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_rtffuzz.cpp
  LIBS printlet_rtf
  TIMEOUT 120)
