# Linux on 64-bit ARM, cross-compiled (g++-aarch64-linux-gnu) and run under
# qemu-aarch64: cmake --preset aarch64.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux_cross.cmake)
