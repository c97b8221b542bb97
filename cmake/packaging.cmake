# Installation and packages: `cmake --install` puts the program in bin/,
# stripped, its manual page in share/man/man1/ and the copyright file and
# changelog in share/doc/zerodiag/; `cpack -G DEB` wraps the same files and the
# package's lintian override in a Debian package installed under /usr. The
# documents are compressed as Debian's policy asks (gzip -9n: the best
# compression, no name or time stamp inside). The Windows build's `cpack` makes
# a ZIP of one folder instead: zerodiag.exe, a README written for Windows, the
# manual and the licence with the notices of the runtime linked in as text
# files that Windows opens, and an example null1.dat.
include(GNUInstallDirs)
include(${PROJECT_SOURCE_DIR}/cmake/release.cmake)
# Installed as a package holds it: the symbols serve only a debugger, and the
# build folder's copy keeps them.
install(CODE "set(CMAKE_INSTALL_DO_STRIP TRUE)")
if(WIN32)
  # The texts as Windows opens them (CR LF), the manual set as plain text at
  # build time, and the example null1.dat, CR LF as it is kept.
  find_program(GROFF_PROGRAM groff REQUIRED)
  set(windows_texts ${PROJECT_BINARY_DIR}/windows-texts)
  set(text_script ${PROJECT_SOURCE_DIR}/cmake/windows_text.cmake)
  add_custom_command(
    OUTPUT ${windows_texts}/README.txt
    COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/packaging/windows/README.txt
            -DOUTPUT=${windows_texts}/README.txt -P ${text_script}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/windows/README.txt ${text_script}
    VERBATIM)
  # The licence, then the notices of the runtime's parts linked in, with the
  # names of people in their own letters (UTF-8, with its mark).
  zerodiag_notices(${ZERODIAG_NOTICES_PROGRAM} windows ${windows_texts}/LICENSE
                   --map ${ZERODIAG_LINK_MAP})
  add_custom_command(
    OUTPUT ${windows_texts}/LICENSE.txt
    COMMAND ${CMAKE_COMMAND} -DINPUT=${windows_texts}/LICENSE -DOUTPUT=${windows_texts}/LICENSE.txt
            -DBOM=ON -P ${text_script}
    DEPENDS ${windows_texts}/LICENSE ${text_script}
    VERBATIM)
  add_custom_command(
    OUTPUT ${windows_texts}/MANUAL.txt
    COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/doc/zerodiag.1
            -DOUTPUT=${windows_texts}/MANUAL.txt -DGROFF=${GROFF_PROGRAM} -DBOM=ON
            -P ${text_script}
    DEPENDS ${PROJECT_SOURCE_DIR}/doc/zerodiag.1 ${text_script}
    VERBATIM)
  add_custom_target(windows_texts ALL
                    DEPENDS ${windows_texts}/README.txt ${windows_texts}/LICENSE.txt
                            ${windows_texts}/MANUAL.txt)
  install(TARGETS zerodiag RUNTIME DESTINATION .)
  install(FILES ${windows_texts}/README.txt ${windows_texts}/LICENSE.txt
                ${windows_texts}/MANUAL.txt ${PROJECT_SOURCE_DIR}/examples/null1.dat
          DESTINATION .)
else()
  install(TARGETS zerodiag RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

set(CPACK_PACKAGE_NAME zerodiag)
set(CPACK_PACKAGE_VENDOR "zerodiag maintainers")
set(CPACK_PACKAGE_CONTACT "zerodiag maintainers <${ZERODIAG_BUG_ADDRESS}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "moves the rightmost zero of each row of a 5 x 5 matrix onto the main diagonal")
set(CPACK_PACKAGE_DESCRIPTION
    "zerodiag clears the terminal screen, reads a 5 x 5 matrix of integers from
null1.dat in the current directory and shows it. It then exchanges each row's
rightmost zero with the row's element on the main diagonal and shows the
result.")

# The toolchain's names that the compiler and the C library's objects leave
# in .comment serve nobody at run time. GNU objcopy, whichever the compiler:
# LLVM 14's refuses a static binary's .rela.plt. A cross build's is the cross
# toolchain's (MinGW-w64's for Windows), which knows the target's format.
if(CMAKE_CROSSCOMPILING)
  set(GNU_OBJCOPY ${CMAKE_OBJCOPY})
else()
  find_program(GNU_OBJCOPY objcopy)
endif()
if(GNU_OBJCOPY)
  add_custom_command(TARGET zerodiag POST_BUILD
                     COMMAND ${GNU_OBJCOPY} --remove-section=.comment $<TARGET_FILE:zerodiag>
                     VERBATIM)
endif()

if(NOT WIN32)
  find_program(GZIP_PROGRAM gzip REQUIRED)
  set(documents ${PROJECT_BINARY_DIR}/documents)
  add_custom_command(
    OUTPUT ${documents}/zerodiag.1.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/doc/zerodiag.1 ${documents}/zerodiag.1
    COMMAND ${GZIP_PROGRAM} -9nf ${documents}/zerodiag.1
    DEPENDS ${PROJECT_SOURCE_DIR}/doc/zerodiag.1
    VERBATIM)
  add_custom_command(
    OUTPUT ${documents}/changelog.gz
    COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/CHANGELOG.md
            -DOUTPUT=${documents}/changelog -DVERSION=${PROJECT_VERSION}
            -DMAINTAINER=${CPACK_PACKAGE_CONTACT}
            -P ${PROJECT_SOURCE_DIR}/cmake/debian_changelog.cmake
    COMMAND ${GZIP_PROGRAM} -9nf ${documents}/changelog
    DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/cmake/debian_changelog.cmake
    VERBATIM)
  add_custom_target(documents ALL DEPENDS ${documents}/zerodiag.1.gz ${documents}/changelog.gz)

  install(FILES ${documents}/zerodiag.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${documents}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
  # The package's alone: `cmake --install` leaves it out, cpack takes it.
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME zerodiag
          COMPONENT debian EXCLUDE_FROM_ALL)
  set(CPACK_INSTALL_CMAKE_PROJECTS
      "${PROJECT_BINARY_DIR};zerodiag;Unspecified;/;${PROJECT_BINARY_DIR};zerodiag;debian;/")
endif()

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME zerodiag-${PROJECT_VERSION}-windows-x86_64)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${ZERODIAG_DEBIAN_ARCHITECTURE})
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# Depends comes from the libraries the binary really links (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Reproducible packages: the time of the last commit and the libraries linked
# in are taken when cpack runs (cmake/cpack_project.cmake).
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/cpack_project.cmake)
set(CPACK_ZERODIAG_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_ZERODIAG_LINK_MAP ${ZERODIAG_LINK_MAP})
if(NOT WIN32)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
endif()
include(CPack)

if(WIN32)
  include(${PROJECT_SOURCE_DIR}/cmake/windows_resources.cmake)
endif()
