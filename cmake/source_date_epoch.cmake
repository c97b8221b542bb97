# zerodiag_source_date_epoch(SOURCE_DIR): sets SOURCE_DATE_EPOCH, every time
# inside the archives a build makes, unless the caller has set it: the time
# of the source's last commit (outside a git checkout: CHANGELOG.md's
# modification time, which a source archive keeps). For cpack's project file
# and the scripts that make archives (cmake -P).
function(zerodiag_source_date_epoch source_dir)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    return()
  endif()
  execute_process(COMMAND git -C "${source_dir}" log -1 --format=%ct
                  OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE git_status ERROR_QUIET)
  if(NOT git_status EQUAL 0 OR NOT commit_time MATCHES "^[0-9]+$")
    file(TIMESTAMP "${source_dir}/CHANGELOG.md" commit_time "%s" UTC)
  endif()
  set(ENV{SOURCE_DATE_EPOCH} "${commit_time}")
endfunction()
