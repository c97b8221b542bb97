# The tests' libraries for a target that Debian has no package of them for
# (Windows, another machine, 32-bit x86): GoogleTest and libvterm built here
# with the target's compiler from their sources: GoogleTest's from the
# package googletest (/usr/src/googletest), libvterm's from its Debian source
# package, which tools/deps.sh unpacks into .deps/libvterm. A cross build's
# test programs run under its emulator (CMAKE_CROSSCOMPILING_EMULATOR):
# Wine, from windows_test_libraries.cmake, qemu-user, from the toolchain
# file, or node (cmake/emscripten.cmake, web_test_libraries.cmake). Sets
# ZERODIAG_BUILD_TESTS, as test_libraries.cmake does.
set(ZERODIAG_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source tree")
set(ZERODIAG_VTERM_SOURCE ${PROJECT_SOURCE_DIR}/.deps/libvterm CACHE PATH "libvterm's source tree")
if(WIN32)
  find_program(ZERODIAG_WINE wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
  find_program(ZERODIAG_PYTHON python3 NO_CMAKE_FIND_ROOT_PATH)
elseif(CMAKE_CROSSCOMPILING_EMULATOR)
  list(GET CMAKE_CROSSCOMPILING_EMULATOR 0 emulator)
  find_program(ZERODIAG_EMULATOR ${emulator} NO_CMAKE_FIND_ROOT_PATH)
endif()

set(missing)
if(NOT EXISTS ${ZERODIAG_GOOGLETEST_SOURCE}/CMakeLists.txt)
  list(APPEND missing "GoogleTest's source (the Debian package googletest)")
endif()
if(NOT EXISTS ${ZERODIAG_VTERM_SOURCE}/include/vterm.h)
  list(APPEND missing "libvterm's source (${ZERODIAG_VTERM_SOURCE})")
endif()
if(WIN32 AND NOT ZERODIAG_WINE)
  list(APPEND missing "Wine (the Debian packages wine and wine64)")
endif()
if(WIN32 AND NOT ZERODIAG_PYTHON)
  list(APPEND missing "python3")
endif()
if(CMAKE_CROSSCOMPILING_EMULATOR AND NOT WIN32 AND NOT ZERODIAG_EMULATOR)
  list(APPEND missing "${emulator} (the Debian package qemu-user)")
endif()
if(missing)
  list(JOIN missing ", " missing)
  set(hint "tools/test installs and fetches all of it")
  if(ZERODIAG_TESTS STREQUAL "AUTO")
    message(STATUS "Tests not built: ${missing} not found; ${hint}")
  else()
    message(FATAL_ERROR "ZERODIAG_TESTS is ON, but ${missing} not found; ${hint}")
  endif()
  set(ZERODIAG_BUILD_TESTS OFF)
  return()
endif()

# Neither library is ours: built with the compiler's defaults, their warnings
# not ours to mend.
get_directory_property(our_options COMPILE_OPTIONS)
set_directory_properties(PROPERTIES COMPILE_OPTIONS -w)

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${ZERODIAG_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

enable_language(C)
file(GLOB vterm_sources ${ZERODIAG_VTERM_SOURCE}/src/*.c)
add_library(vterm STATIC EXCLUDE_FROM_ALL ${vterm_sources})
target_include_directories(vterm SYSTEM PUBLIC ${ZERODIAG_VTERM_SOURCE}/include)
set_target_properties(vterm PROPERTIES C_STANDARD 99 C_EXTENSIONS OFF)
add_library(PkgConfig::VTERM ALIAS vterm)

set_directory_properties(PROPERTIES COMPILE_OPTIONS "${our_options}")

if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/windows_test_libraries.cmake)
elseif(CMAKE_CROSSCOMPILING_EMULATOR AND NOT EMSCRIPTEN)
  # The end-to-end tests run the program as a command: this one.
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " ZERODIAG_EMULATOR_COMMAND)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/zerodiag_under_qemu.sh.in
                 ${PROJECT_BINARY_DIR}/zerodiag-under-qemu
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                  WORLD_READ WORLD_EXECUTE @ONLY)
endif()
set(ZERODIAG_BUILD_TESTS ON)
