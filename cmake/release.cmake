# The parts of a release that a build makes (tools/release makes them all).
# Every build: the version its manual documents is the project's, and
# zerodiag_notices() writes the notices of what the program holds beside its
# own code, from packaging/parts.ini, checked against what the linker took.
# A build for Linux also has two targets, built only when asked for, as they
# need python3 and dpkg, which a plain build does not:
#   notices   documents/NOTICE
#   tarball   zerodiag-<version>-linux-<machine>.tar.gz, one folder of that
#             name with the program, its manual page, the README, the licence,
#             NOTICE and the example null1.dat
# and its Debian package (`cpack -G DEB`) is for the same machine.
file(STRINGS ${PROJECT_SOURCE_DIR}/doc/zerodiag.1 manual_title REGEX "^\\.TH ")
if(NOT manual_title MATCHES "\"zerodiag ${PROJECT_VERSION}\"")
  message(FATAL_ERROR "doc/zerodiag.1 is not the manual of zerodiag ${PROJECT_VERSION}: ${manual_title}")
endif()

find_program(ZERODIAG_PYTHON python3)
find_program(ZERODIAG_TAR tar)
find_program(GZIP_PROGRAM gzip)
set(ZERODIAG_NOTICES ${PROJECT_SOURCE_DIR}/cmake/notices.py)
set(ZERODIAG_NOTICES_TEXT ${PROJECT_SOURCE_DIR}/cmake/notices_text.py)
set(ZERODIAG_PARTS ${PROJECT_SOURCE_DIR}/packaging/parts.ini)

# The machine as a release names it, and as Debian names its architecture.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i.86)$")
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(ZERODIAG_MACHINE i386)
    set(ZERODIAG_DEBIAN_ARCHITECTURE i386)
  else()
    set(ZERODIAG_MACHINE x86_64)
    set(ZERODIAG_DEBIAN_ARCHITECTURE amd64)
  endif()
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
  set(ZERODIAG_MACHINE aarch64)
  set(ZERODIAG_DEBIAN_ARCHITECTURE arm64)
else()
  set(ZERODIAG_MACHINE ${CMAKE_SYSTEM_PROCESSOR})
  set(ZERODIAG_DEBIAN_ARCHITECTURE ${CMAKE_SYSTEM_PROCESSOR})
endif()

# The program of packaging/parts.ini that this build makes.
if(WIN32)
  set(ZERODIAG_NOTICES_PROGRAM windows)
elseif(EMSCRIPTEN)
  set(ZERODIAG_NOTICES_PROGRAM page)
elseif(CMAKE_CXX_COMPILER_TARGET MATCHES "musl")
  set(ZERODIAG_NOTICES_PROGRAM linux-musl)
else()
  set(ZERODIAG_NOTICES_PROGRAM linux-glibc)
endif()

# zerodiag_notices(PROGRAM FORMAT OUTPUT [ARGUMENT...]): OUTPUT, the notices
# of PROGRAM of packaging/parts.ini in FORMAT (cmake/notices.py), from the
# linker's map and what else the arguments give.
function(zerodiag_notices program format output)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${ZERODIAG_PYTHON} ${ZERODIAG_NOTICES} ${ZERODIAG_PARTS} ${program}
            --version ${PROJECT_VERSION} --licence ${PROJECT_SOURCE_DIR}/LICENSE --format ${format}
            --output ${output} --own ${PROJECT_BINARY_DIR} --own ${PROJECT_SOURCE_DIR} ${ARGN}
    DEPENDS zerodiag ${ZERODIAG_NOTICES} ${ZERODIAG_NOTICES_TEXT} ${ZERODIAG_PARTS}
            ${PROJECT_SOURCE_DIR}/LICENSE
    VERBATIM)
endfunction()

if(NOT WIN32 AND NOT EMSCRIPTEN)
  set(notice ${PROJECT_BINARY_DIR}/documents/NOTICE)
  zerodiag_notices(${ZERODIAG_NOTICES_PROGRAM} text ${notice} --map ${ZERODIAG_LINK_MAP})
  add_custom_target(notices DEPENDS ${notice})

  set(tarball zerodiag-${PROJECT_VERSION}-linux-${ZERODIAG_MACHINE})
  set(tarball_script ${PROJECT_SOURCE_DIR}/cmake/release_tarball.cmake)
  add_custom_command(
    OUTPUT ${PROJECT_BINARY_DIR}/${tarball}.tar.gz
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:zerodiag> -DSTRIP=${CMAKE_STRIP}
            -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DNOTICE=${notice} -DFOLDER=${tarball}
            -DWORK=${PROJECT_BINARY_DIR}/tarball -DOUTPUT=${PROJECT_BINARY_DIR}/${tarball}.tar.gz
            -DTAR=${ZERODIAG_TAR} -DGZIP=${GZIP_PROGRAM} -P ${tarball_script}
    DEPENDS zerodiag ${notice} ${tarball_script} ${PROJECT_SOURCE_DIR}/doc/zerodiag.1
            ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
            ${PROJECT_SOURCE_DIR}/examples/null1.dat
    VERBATIM)
  add_custom_target(tarball DEPENDS ${PROJECT_BINARY_DIR}/${tarball}.tar.gz)
endif()
