# The web build's tests: GoogleTest and libvterm built here with em++ from
# their sources (GoogleTest's from the package googletest, libvterm's from
# its Debian source, which tools/deps.sh unpacks into .deps/libvterm); node
# runs the test programs (CMAKE_CROSSCOMPILING_EMULATOR), on emscripten's
# in-memory file system, the page's own. Sets ZERODIAG_BUILD_TESTS, as
# test_libraries.cmake does for the other builds.
set(ZERODIAG_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source tree")
set(ZERODIAG_VTERM_SOURCE ${PROJECT_SOURCE_DIR}/.deps/libvterm CACHE PATH "libvterm's source tree")
find_program(ZERODIAG_NODE node)

set(missing)
if(NOT EXISTS ${ZERODIAG_GOOGLETEST_SOURCE}/CMakeLists.txt)
  list(APPEND missing "GoogleTest's source (the Debian package googletest)")
endif()
if(NOT EXISTS ${ZERODIAG_VTERM_SOURCE}/include/vterm.h)
  list(APPEND missing "libvterm's source (${ZERODIAG_VTERM_SOURCE})")
endif()
if(NOT ZERODIAG_NODE)
  list(APPEND missing "node")
endif()
if(missing)
  list(JOIN missing ", " missing)
  set(hint "tools/test installs and fetches all of it")
  if(ZERODIAG_TESTS STREQUAL "AUTO")
    message(STATUS "Web tests not built: ${missing} not found; ${hint}")
  else()
    message(FATAL_ERROR "ZERODIAG_TESTS is ON, but ${missing} not found; ${hint}")
  endif()
  set(ZERODIAG_BUILD_TESTS OFF)
  return()
endif()

get_directory_property(our_options COMPILE_OPTIONS)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "")

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory(${ZERODIAG_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# A test's exit throws through the program's code.
target_compile_options(gtest PUBLIC -fexceptions)
target_link_options(gtest PUBLIC -fexceptions)

enable_language(C)
file(GLOB vterm_sources ${ZERODIAG_VTERM_SOURCE}/src/*.c)
add_library(vterm STATIC EXCLUDE_FROM_ALL ${vterm_sources})
target_include_directories(vterm SYSTEM PUBLIC ${ZERODIAG_VTERM_SOURCE}/include)
set_target_properties(vterm PROPERTIES C_STANDARD 99 C_EXTENSIONS OFF)
target_compile_options(vterm PRIVATE -w)
add_library(PkgConfig::VTERM ALIAS vterm)

set_directory_properties(PROPERTIES COMPILE_OPTIONS "${our_options}")

# The program's layers once more, with the exceptions a test's exit throws:
# the page's own build carries no exception runtime.
get_target_property(core_sources zerodiag_core SOURCES)
add_library(zerodiag_core_tested STATIC EXCLUDE_FROM_ALL ${core_sources})
target_include_directories(zerodiag_core_tested PUBLIC src)
target_compile_options(zerodiag_core_tested PUBLIC -fexceptions)
set(ZERODIAG_TESTED_CORE zerodiag_core_tested)

# Node 20's fetch cannot read a .wasm from disk.
set(CMAKE_CROSSCOMPILING_EMULATOR ${ZERODIAG_NODE};--no-experimental-fetch)
set(ZERODIAG_BUILD_TESTS ON)
