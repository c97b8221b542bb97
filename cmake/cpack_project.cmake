# Run by cpack before it packs, with the CPACK_ variables of the build.
#
# Reproducible packages: every time inside them is SOURCE_DATE_EPOCH, which
# cpack's archives honour, and so does the strip of zerodiag.exe, which writes
# the PE header's time stamp; unless the caller sets it, the time of the source's
# last commit (outside a git checkout: CHANGELOG.md's modification time, which
# a release tarball keeps).
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C "${CPACK_ZERODIAG_SOURCE_DIR}" log -1 --format=%ct
                  OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE git_status ERROR_QUIET)
  if(NOT git_status EQUAL 0 OR NOT commit_time MATCHES "^[0-9]+$")
    file(TIMESTAMP "${CPACK_ZERODIAG_SOURCE_DIR}/CHANGELOG.md" commit_time "%s" UTC)
  endif()
  set(ENV{SOURCE_DATE_EPOCH} "${commit_time}")
endif()

# Built-Using: the Debian source packages, with their versions, of the
# archives that the linker's map says went into the program.
if(CPACK_GENERATOR STREQUAL "DEB" AND EXISTS "${CPACK_ZERODIAG_LINK_MAP}")
  file(STRINGS "${CPACK_ZERODIAG_LINK_MAP}" members REGEX "/[^ ()]+\\.a\\(")
  set(archives)
  foreach(member IN LISTS members)
    string(REGEX MATCH "/[^ ()]+\\.a\\(" archive "${member}")
    string(REGEX REPLACE "\\($" "" archive "${archive}")
    file(REAL_PATH "${archive}" archive)
    list(APPEND archives "${archive}")
  endforeach()
  list(REMOVE_DUPLICATES archives)
  set(sources)
  foreach(archive IN LISTS archives)
    # The project's own archives belong to no Debian package.
    execute_process(COMMAND dpkg-query -S "${archive}" OUTPUT_VARIABLE owner
                    RESULT_VARIABLE owned ERROR_QUIET)
    if(NOT owned EQUAL 0)
      continue()
    endif()
    string(REGEX REPLACE ":.*" "" owner "${owner}")
    execute_process(COMMAND dpkg-query -W "-f=\${source:Package} (= \${source:Version})"
                            "${owner}"
                    OUTPUT_VARIABLE source RESULT_VARIABLE known ERROR_QUIET)
    if(known EQUAL 0)
      list(APPEND sources "${source}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES sources)
  list(SORT sources)
  if(sources)
    list(JOIN sources ", " built_using)
    # CPack writes no Built-Using of its own: the field goes after Source,
    # which it writes as given.
    set(CPACK_DEBIAN_PACKAGE_SOURCE "${CPACK_PACKAGE_NAME}\nBuilt-Using: ${built_using}")
  endif()
endif()
