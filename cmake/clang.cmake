# The native build with clang and LLVM's linker: cmake --preset clang. lld
# reads the core library's ThinLTO bitcode, which GNU ld cannot without the
# LLVM plugin.
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_EXE_LINKER_FLAGS_INIT -fuse-ld=lld)
