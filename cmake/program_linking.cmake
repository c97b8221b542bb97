# How the program binary is linked: statically. The dynamic loader's work
# (finding, mapping and relocating the C library) cost more than the whole
# rest of a run's start-up; bench/ measures zerodiag linked each way against a
# static C baseline. Linking libstdc++ and libgcc statically alone changes
# nothing: the program needs neither at run time.
#
# Sanitizer and fuzz builds keep the default: their runtimes need the loader.
# macOS links no static program at all.
#
# The program is optimised across its files too: the layers' small calls
# (the display's cursor moves, the writer, the screen's writes, the DOS read)
# are inlined where they meet, for the budget of instructions a run (bench/).
#
# The linker's map says which archives' members went into the program: the
# Debian package names their source packages (Built-Using), as their licences
# ask of a static link, and every artefact's notices name what it holds
# (packaging/parts.ini).
# Each program linked here leaves its map as <target>.map.
set(ZERODIAG_LINK_MAP ${PROJECT_BINARY_DIR}/zerodiag.map)
function(zerodiag_link_program target)
  if(NOT ZERODIAG_SANITIZE AND NOT ZERODIAG_FUZZ AND NOT APPLE)
    target_link_options(${target} PRIVATE -static -Wl,-Map=${PROJECT_BINARY_DIR}/${target}.map)
  endif()
endfunction()

if(NOT ZERODIAG_SANITIZE AND NOT ZERODIAG_FUZZ AND CMAKE_BUILD_TYPE STREQUAL "Release")
  # Full, not thin, with clang: ThinLTO renames the functions it promotes after
  # a hash of their module, which holds the source's path, and the linker's
  # build ID covers those names, so a build from another folder would differ.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(CMAKE_CXX_COMPILE_OPTIONS_IPO -flto=full)
  endif()
  include(CheckIPOSupported)
  check_ipo_supported(RESULT zerodiag_ipo OUTPUT zerodiag_ipo_output LANGUAGES CXX)
  if(zerodiag_ipo)
    set_property(TARGET zerodiag_core zerodiag PROPERTY INTERPROCEDURAL_OPTIMIZATION ON)
  endif()
endif()

# GCC on 64-bit Linux: the areas sized for the largest screen (screen memory,
# the presenter's model, the update buffer) in the large-data section, which
# the linker puts after the C library's bss, so that the small data of the
# program and of the C library share pages, and what a run uses of the areas
# lies together past them: the budget of page faults a run (bench/). And the
# link's code generation, across the files, makes the position-dependent code
# of the static program it links, whose addresses are known, rather than code
# that finds its data through the instruction pointer: the budget of
# instructions a run.
if(NOT ZERODIAG_SANITIZE AND NOT ZERODIAG_FUZZ AND CMAKE_BUILD_TYPE STREQUAL "Release"
   AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_SYSTEM_NAME STREQUAL "Linux"
   AND CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64" AND CMAKE_SIZEOF_VOID_P EQUAL 8)
  target_compile_definitions(zerodiag_core PRIVATE ZERODIAG_LARGE_AREAS_APART)
  target_link_options(zerodiag PRIVATE -fno-pie)
endif()

zerodiag_link_program(zerodiag)
