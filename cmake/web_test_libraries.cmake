# What the web build's tests need beyond source_test_libraries.cmake, which
# builds GoogleTest and libvterm with em++: node runs the test programs
# (cmake/emscripten.cmake), on emscripten's in-memory file system, the
# page's own; a test's exit throws through the program's code, so the
# tests take the layers built once more with exceptions, which the page's
# own build carries none of.
target_compile_options(gtest PUBLIC -fexceptions)
target_link_options(gtest PUBLIC -fexceptions)

get_target_property(core_sources zerodiag_core SOURCES)
add_library(zerodiag_core_tested STATIC EXCLUDE_FROM_ALL ${core_sources})
target_include_directories(zerodiag_core_tested PUBLIC src)
target_compile_options(zerodiag_core_tested PUBLIC -fexceptions)
set(ZERODIAG_TESTED_CORE zerodiag_core_tested)
