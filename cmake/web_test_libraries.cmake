# What the web build's tests need beyond source_test_libraries.cmake, which
# builds GoogleTest and libvterm with em++: node runs the test programs
# (cmake/emscripten.cmake), on emscripten's in-memory file system, the
# page's own; a test's exit throws (cmake/tested_core.cmake), and em++
# builds without exceptions unless told.
target_compile_options(gtest PUBLIC -fexceptions)
target_link_options(gtest PUBLIC -fexceptions)
