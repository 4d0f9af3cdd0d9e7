# A build for catching memory faults and undefined behaviour: everything is
# compiled with AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer, and any report ends the process with an error,
# so that it fails the test that ran into it. Use its own build folder:
#   cmake -S . -B build-sanitize -DLEXISCAN_SANITIZE=ON
# scripts/test.sh makes that folder with clang, which also builds the fuzz
# targets (fuzz/).
option(LEXISCAN_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

set(LEXISCAN_SANITIZER_ENVIRONMENT "")
if(LEXISCAN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # For the few places that must act otherwise under the sanitizers' runtime.
  add_compile_definitions(LEXISCAN_SANITIZED=1)
  # Less optimisation and only the line tables: builds twice as fast, and the
  # reports still name file and line.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_compile_options(-O1 -gline-tables-only)
  else()
    add_compile_options(-O1 -g1)
  endif()
  # Reports inside the system's libraries (fonts, Qt, the embedded database
  # server), which are not instrumented, are theirs: tests/sanitizers/ names
  # them, each with its reason.
  set(supp ${CMAKE_SOURCE_DIR}/tests/sanitizers)
  set(LEXISCAN_SANITIZER_ENVIRONMENT
    "ASAN_OPTIONS=suppressions=${supp}/address.supp:detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=0:check_initialization_order=1"
    "LSAN_OPTIONS=suppressions=${supp}/leaks.supp:print_suppressions=0"
    "UBSAN_OPTIONS=suppressions=${supp}/undefined.supp:print_stacktrace=1:halt_on_error=1")
endif()

# libFuzzer comes with clang: with it, every library is instrumented for
# coverage and fuzz/ builds one fuzz target per parser.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  option(LEXISCAN_BUILD_FUZZ "Build the fuzz targets (clang only)" ${LEXISCAN_SANITIZE})
else()
  set(LEXISCAN_BUILD_FUZZ OFF)
endif()
if(LEXISCAN_BUILD_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
