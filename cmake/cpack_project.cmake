# Run by cpack before it packs, with the CPACK_ variables of the build.
#
# Reproducible packages: every time inside them is SOURCE_DATE_EPOCH, which
# cpack's archives honour, and so does the strip of zerodiag.exe, which writes
# the PE header's time stamp.
include(${CPACK_ZERODIAG_SOURCE_DIR}/cmake/source_date_epoch.cmake)
zerodiag_source_date_epoch(${CPACK_ZERODIAG_SOURCE_DIR})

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
