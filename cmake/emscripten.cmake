# The web build with Debian's emscripten: cmake --preset web. Its tools run
# under node, which finds their JavaScript packages (acorn) only through
# NODE_PATH under a Node that is not Debian's; every link gets it. The test
# programs run under node too, whose fetch (node 20) cannot read a .wasm
# from disk.
find_program(ZERODIAG_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${ZERODIAG_NODE} --no-experimental-fetch)
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
