# cmake -DPROGRAM=zerodiag -DSTRIP=strip -DSOURCE_DIR=... -DNOTICE=NOTICE
#       -DFOLDER=name -DWORK=folder -DOUTPUT=name.tar.gz -DTAR=tar -DGZIP=gzip
#       -P release_tarball.cmake
# A release's tarball for Linux: the folder FOLDER with the program stripped,
# its manual page, the README, the licence, NOTICE and the example null1.dat.
# The same bytes from every build of one commit: the entries in the order of
# their names, every time SOURCE_DATE_EPOCH, owned by root, modes 755 and 644,
# and no name or time in the gzip header.
include(${SOURCE_DIR}/cmake/source_date_epoch.cmake)
zerodiag_source_date_epoch(${SOURCE_DIR})

set(stage ${WORK}/${FOLDER})
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${stage})
execute_process(COMMAND ${STRIP} -o ${stage}/zerodiag ${PROGRAM} COMMAND_ERROR_IS_FATAL ANY)
file(COPY_FILE ${SOURCE_DIR}/doc/zerodiag.1 ${stage}/zerodiag.1)
file(COPY_FILE ${SOURCE_DIR}/README.md ${stage}/README.md)
file(COPY_FILE ${SOURCE_DIR}/LICENSE ${stage}/LICENSE)
file(COPY_FILE ${NOTICE} ${stage}/NOTICE)
file(COPY_FILE ${SOURCE_DIR}/examples/null1.dat ${stage}/null1.dat)
file(CHMOD ${stage} ${stage}/zerodiag
     PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                 WORLD_EXECUTE)
file(CHMOD ${stage}/zerodiag.1 ${stage}/README.md ${stage}/LICENSE ${stage}/NOTICE
     ${stage}/null1.dat PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

execute_process(
  COMMAND ${TAR} --create --sort=name --format=gnu --owner=0 --group=0 --numeric-owner
          --mtime=@$ENV{SOURCE_DATE_EPOCH} --directory=${WORK} ${FOLDER}
  COMMAND ${GZIP} -9n
  OUTPUT_FILE ${OUTPUT}.part
  COMMAND_ERROR_IS_FATAL ANY)
file(RENAME ${OUTPUT}.part ${OUTPUT})
