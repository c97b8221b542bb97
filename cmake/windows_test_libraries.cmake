# The Windows build's tests: GoogleTest and libvterm have no MinGW-w64 build
# in Debian, so both are built here with the cross compiler from their
# sources: GoogleTest's from the package googletest (/usr/src/googletest),
# libvterm's from its Debian source package, which tools/deps.sh unpacks into
# .deps/libvterm. Wine runs the test programs (CMAKE_CROSSCOMPILING_EMULATOR,
# wine-run in the build folder). Sets ZERODIAG_BUILD_TESTS, as
# test_libraries.cmake does for the other builds.
set(ZERODIAG_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source tree")
set(ZERODIAG_VTERM_SOURCE ${PROJECT_SOURCE_DIR}/.deps/libvterm CACHE PATH "libvterm's source tree")
find_program(ZERODIAG_WINE wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
find_program(ZERODIAG_PYTHON python3 NO_CMAKE_FIND_ROOT_PATH)

set(missing)
if(NOT EXISTS ${ZERODIAG_GOOGLETEST_SOURCE}/CMakeLists.txt)
  list(APPEND missing "GoogleTest's source (the Debian package googletest)")
endif()
if(NOT EXISTS ${ZERODIAG_VTERM_SOURCE}/include/vterm.h)
  list(APPEND missing "libvterm's source (${ZERODIAG_VTERM_SOURCE})")
endif()
if(NOT ZERODIAG_WINE)
  list(APPEND missing "Wine (the Debian packages wine and wine64)")
endif()
if(NOT ZERODIAG_PYTHON)
  list(APPEND missing "python3")
endif()
if(missing)
  list(JOIN missing ", " missing)
  set(hint "tools/test installs and fetches all of it")
  if(ZERODIAG_TESTS STREQUAL "AUTO")
    message(STATUS "Windows tests not built: ${missing} not found; ${hint}")
  else()
    message(FATAL_ERROR "ZERODIAG_TESTS is ON, but ${missing} not found; ${hint}")
  endif()
  set(ZERODIAG_BUILD_TESTS OFF)
  return()
endif()

# Neither library is ours: built with the compiler's defaults, not our warnings.
get_directory_property(our_options COMPILE_OPTIONS)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "")

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${ZERODIAG_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

enable_language(C)
file(GLOB vterm_sources ${ZERODIAG_VTERM_SOURCE}/src/*.c)
add_library(vterm STATIC EXCLUDE_FROM_ALL ${vterm_sources})
target_include_directories(vterm SYSTEM PUBLIC ${ZERODIAG_VTERM_SOURCE}/include)
set_target_properties(vterm PROPERTIES C_STANDARD 99 C_EXTENSIONS OFF)
target_compile_options(vterm PRIVATE -w)
add_library(PkgConfig::VTERM ALIAS vterm)

set_directory_properties(PROPERTIES COMPILE_OPTIONS "${our_options}")

configure_file(${PROJECT_SOURCE_DIR}/cmake/wine_run.py.in ${PROJECT_BINARY_DIR}/wine-run
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/cmake/zerodiag_under_wine.sh.in ${PROJECT_BINARY_DIR}/zerodiag
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE @ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine-run)
set(ZERODIAG_BUILD_TESTS ON)
