# Sanitized builds, for every target this project defines (scripts/test-sanitized):
#
#   -DNAMESCORE_SANITIZE=address,undefined   build and link everything with these sanitizers
#   -DNAMESCORE_FUZZ=ON                      also build the libFuzzer targets (clang only)
#
# The flags are directory options, so they reach our own code only: Qt, SDL and GoogleTest
# come prebuilt and uninstrumented from Debian, which AddressSanitizer and
# UndefinedBehaviorSanitizer allow.

set(NAMESCORE_SANITIZE "" CACHE STRING
    "Comma-separated sanitizers to build with (e.g. address,undefined); empty for none")
if(NAMESCORE_SANITIZE)
    # A report must fail the test that caused it, not scroll past: no sanitizer recovers.
    set(flags -fsanitize=${NAMESCORE_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_options(${flags})
    add_link_options(${flags})
    # Bounds checks in the standard library's operator[], front() and back(): an index past
    # the end of a short std::string still lands inside the string object, where
    # AddressSanitizer sees nothing wrong.
    add_compile_definitions(_GLIBCXX_ASSERTIONS)

    # Every test run from this build folder, by ctest or by a script that ctest starts, gets
    # the sanitizers' settings (a value already in the environment wins).
    set(NAMESCORE_LSAN_SUPPRESSIONS "${CMAKE_CURRENT_LIST_DIR}/../tools/lsan.supp")
    cmake_path(NORMAL_PATH NAMESCORE_LSAN_SUPPRESSIONS)
    set(NAMESCORE_SANITIZER_REPORTS "${CMAKE_BINARY_DIR}/sanitizer-reports")
    configure_file("${CMAKE_CURRENT_LIST_DIR}/SanitizerEnvironment.cmake.in"
        "${CMAKE_BINARY_DIR}/SanitizerEnvironment.cmake" @ONLY)
    set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY TEST_INCLUDE_FILES
        "${CMAKE_BINARY_DIR}/SanitizerEnvironment.cmake")
endif()

option(NAMESCORE_FUZZ "Build the libFuzzer targets under fuzz/ (clang only)" OFF)
