# The program against musl (Debian's musl-dev), static: cmake --preset musl.
# clang compiles with libc++'s headers over musl's; the program calls nothing
# of a C++ runtime, so none is linked. clang's driver knows no musl folders on
# Debian, so the C library's start files and libraries are named here, around
# the objects, as musl-gcc names them in its driver file; libgcc is GCC's, as there.
set(musl_root /usr/lib/x86_64-linux-musl)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET x86_64-linux-musl)
set(CMAKE_CXX_COMPILER_TARGET x86_64-linux-musl)

execute_process(COMMAND clang -print-resource-dir OUTPUT_VARIABLE clang_resources
                OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND clang -dumpversion OUTPUT_VARIABLE clang_version
                OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND gcc -print-libgcc-file-name OUTPUT_VARIABLE libgcc
                OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(gcc_files ${libgcc} DIRECTORY)

# libc++'s headers of the clang found, which Debian keeps in that LLVM's
# folder (<llvm>/lib/clang/<version> is the resource folder); from LLVM 15 on
# its __config_site stands apart, in a folder of the target's.
get_filename_component(llvm_root ${clang_resources}/../../.. ABSOLUTE)
string(REGEX MATCH "^[0-9]+" clang_major "${clang_version}")
find_path(ZERODIAG_LIBCXX_HEADERS __config PATHS ${llvm_root}/include/c++/v1
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT ZERODIAG_LIBCXX_HEADERS)
  message(FATAL_ERROR "The musl preset needs libc++'s headers for clang ${clang_version} "
                      "(${llvm_root}/include/c++/v1), which none here fits: install the "
                      "Debian package libc++-${clang_major}-dev")
endif()
set(libcxx_includes "-isystem ${ZERODIAG_LIBCXX_HEADERS}")
foreach(target_folder ${llvm_root}/include/x86_64-pc-linux-gnu/c++/v1
                      ${llvm_root}/include/x86_64-linux-gnu/c++/v1)
  if(EXISTS ${target_folder}/__config_site)
    string(APPEND libcxx_includes " -isystem ${target_folder}")
  endif()
endforeach()

set(musl_includes "-nostdinc -isystem ${clang_resources}/include -isystem /usr/include/x86_64-linux-musl")
set(CMAKE_C_FLAGS_INIT "${musl_includes}")
set(CMAKE_CXX_FLAGS_INIT "-nostdinc++ ${libcxx_includes} ${musl_includes}")
# The compile flags come to the link too, where the include folders are unused.
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-fuse-ld=lld -static -nostdlib -L${musl_root} -Wno-unused-command-line-argument")
foreach(language C CXX)
  set(CMAKE_${language}_LINK_EXECUTABLE
      "<CMAKE_${language}_COMPILER> <FLAGS> <CMAKE_${language}_LINK_FLAGS> <LINK_FLAGS> \
${musl_root}/crt1.o ${musl_root}/crti.o ${gcc_files}/crtbeginT.o <OBJECTS> -o <TARGET> \
<LINK_LIBRARIES> -lc ${libgcc} ${gcc_files}/libgcc_eh.a ${gcc_files}/crtend.o ${musl_root}/crtn.o")
endforeach()

# Debian builds its C++ runtimes (libstdc++, libc++) for glibc alone, and the
# unit tests and GoogleTest need one: only the end-to-end tests run.
set(ZERODIAG_WITHOUT_CXX_RUNTIME ON)
