# 32-bit x86 with Debian's multilib (g++-<version>-multilib): cmake --preset i386.
# The machine runs the programs itself, so the build is not a cross build.
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
# Of Debian's gcc-multilib, which conflicts with every cross compiler, only
# its link /usr/include/asm is needed: the kernel's headers, the same for both
# widths of x86. The build folder has that link instead.
set(kernel_headers ${CMAKE_BINARY_DIR}/kernel-headers)
file(MAKE_DIRECTORY ${kernel_headers})
file(CREATE_LINK /usr/include/x86_64-linux-gnu/asm ${kernel_headers}/asm SYMBOLIC)
set(CMAKE_C_FLAGS_INIT "-m32 -isystem ${kernel_headers}")
set(CMAKE_CXX_FLAGS_INIT "-m32 -isystem ${kernel_headers}")
set(CMAKE_EXE_LINKER_FLAGS_INIT -m32)
# GoogleTest and libvterm have no 32-bit packages here: built from source.
set(ZERODIAG_TEST_LIBRARIES_FROM_SOURCE ON)
