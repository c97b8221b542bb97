# The tests need GoogleTest, and libvterm through pkg-config; the program
# needs neither. ZERODIAG_TESTS AUTO builds the tests when both are found and
# otherwise names the Debian packages to install; ON requires them; OFF leaves
# the tests out. Sets ZERODIAG_BUILD_TESTS, and ZERODIAG_BUILD_UNIT_TESTS
# where the unit tests can be built too.
set(ZERODIAG_BUILD_TESTS OFF)
set(ZERODIAG_BUILD_UNIT_TESTS ON)
if(NOT ZERODIAG_TESTS STREQUAL "AUTO" AND NOT ZERODIAG_TESTS)
  return()
endif()
# A toolchain without a C++ runtime (musl's) builds the program alone, and
# the end-to-end tests run it; they need neither library.
if(ZERODIAG_WITHOUT_CXX_RUNTIME)
  set(ZERODIAG_BUILD_UNIT_TESTS OFF)
  set(ZERODIAG_BUILD_TESTS ON)
  return()
endif()
if(WIN32 OR EMSCRIPTEN OR ZERODIAG_TEST_LIBRARIES_FROM_SOURCE)
  if(EMSCRIPTEN)
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  endif()
  include(${CMAKE_CURRENT_LIST_DIR}/source_test_libraries.cmake)
  if(EMSCRIPTEN AND ZERODIAG_BUILD_TESTS)
    include(${CMAKE_CURRENT_LIST_DIR}/web_test_libraries.cmake)
  endif()
  return()
endif()

find_package(GTest QUIET)
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(VTERM QUIET IMPORTED_TARGET vterm)
endif()

set(missing_libraries)
set(missing_packages)
if(NOT GTest_FOUND)
  list(APPEND missing_libraries GoogleTest)
  list(APPEND missing_packages libgtest-dev)
endif()
if(NOT VTERM_FOUND)
  list(APPEND missing_libraries libvterm)
  list(APPEND missing_packages libvterm-dev)
  if(NOT PKG_CONFIG_FOUND)
    list(APPEND missing_packages pkg-config)
  endif()
endif()
if(NOT missing_libraries)
  set(ZERODIAG_BUILD_TESTS ON)
  return()
endif()

list(JOIN missing_libraries " and " missing_libraries)
list(JOIN missing_packages " " missing_packages)
set(install_line "sudo apt-get install ${missing_packages}")
if(ZERODIAG_TESTS STREQUAL "AUTO")
  message(STATUS "Tests not built: ${missing_libraries} not found. To build them, install "
                 "the Debian packages: ${install_line}")
else()
  message(FATAL_ERROR "ZERODIAG_TESTS is ON, but ${missing_libraries} not found. Install the "
                      "Debian packages: ${install_line}")
endif()
