# A build for catching memory faults and undefined behaviour: everything is
# compiled with AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer, and any report ends the process with an error,
# so that it fails the test that ran into it. Use its own build folder:
#   cmake -S . -B build-sanitize -DLEXISCAN_SANITIZE=ON
option(LEXISCAN_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

set(LEXISCAN_SANITIZER_ENVIRONMENT "")
if(LEXISCAN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # Leaks inside the system's libraries (fonts, the embedded database
  # server) are theirs; tests/sanitizers/leaks.supp names them.
  set(LEXISCAN_SANITIZER_ENVIRONMENT
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=0"
    "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/sanitizers/leaks.supp:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endif()
