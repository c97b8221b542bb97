# Linux on IBM Z, a big-endian machine, cross-compiled (g++-s390x-linux-gnu)
# and run under qemu-s390x: cmake --preset s390x.
set(CMAKE_SYSTEM_PROCESSOR s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux_cross.cmake)
