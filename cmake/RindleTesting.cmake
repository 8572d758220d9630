# GoogleTest: the system package for native builds, built from Debian's sources for
# cross builds (mingw needs the -posix compilers for std::mutex).
enable_testing()
if(CMAKE_CROSSCOMPILING)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
else()
  find_package(GTest REQUIRED)
endif()

# Windows test programs print their failures through a main of their own (see there why).
if(WIN32)
  add_library(rindle_test_main STATIC ${CMAKE_SOURCE_DIR}/tests/windows_test_main.cpp)
  target_link_libraries(rindle_test_main PUBLIC GTest::gtest)
else()
  add_library(rindle_test_main INTERFACE)
  target_link_libraries(rindle_test_main INTERFACE GTest::gtest_main)
endif()

# A test variant suffix keeps names apart when several build trees run under one ctest.
set(RINDLE_TEST_SUFFIX "" CACHE STRING "Suffix appended to every test name")

# rindle_add_test(name SOURCES... [LIBS ...]): one test program, registered in the form that
# runs through the cross-compiling emulator.
function(rindle_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;ARGS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} rindle_test_main GTest::gtest)
  add_test(NAME ${name}${RINDLE_TEST_SUFFIX} COMMAND ${name} ${T_ARGS})
  # A hung test (a modal window nobody closes) must fail, not eat CI's time.
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  # 32-bit Windows programs may run under emulation, several times slower.
  if(WIN32 AND RINDLE_BITS EQUAL 32)
    math(EXPR T_TIMEOUT "${T_TIMEOUT} * 3")
  endif()
  set_tests_properties(${name}${RINDLE_TEST_SUFFIX} PROPERTIES TIMEOUT ${T_TIMEOUT})
endfunction()

# rindle_use_module(target): the test program loads this tree's plug-in module, rindle64.8bf or
# rindle32.8bf, whose path it gets as RINDLE_MODULE_PATH (a Wine path) and whose file name as
# RINDLE_MODULE_NAME (wide), and which is built before it.
function(rindle_use_module target)
  target_compile_definitions(${target} PRIVATE RINDLE_MODULE_PATH="Z:$<TARGET_FILE:${RINDLE_MODULE}>"
    RINDLE_MODULE_NAME=L"$<TARGET_FILE_NAME:${RINDLE_MODULE}>")
  add_dependencies(${target} ${RINDLE_MODULE})
endfunction()
