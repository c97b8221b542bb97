# A cross build for Linux on CMAKE_SYSTEM_PROCESSOR with Debian's cross
# compiler for it (the package g++-<processor>-linux-gnu), for the toolchain
# files linux-*.cmake. The programs run under qemu-user, with the target's
# libraries from their Debian folder.
set(CMAKE_SYSTEM_NAME Linux)

set(target_triplet ${CMAKE_SYSTEM_PROCESSOR}-linux-gnu)
set(CMAKE_C_COMPILER ${target_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${target_triplet}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${target_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${CMAKE_SYSTEM_PROCESSOR} -L /usr/${target_triplet})
# GoogleTest and libvterm have no packages for the target here: built from source.
set(ZERODIAG_TEST_LIBRARIES_FROM_SOURCE ON)
