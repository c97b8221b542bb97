# zerodiag.exe's version resource and manifest (packaging/windows/), compiled
# by MinGW's windres: the product, its version and copyright from the project
# itself, so that Explorer's Properties and the system say what the program
# says of itself.
enable_language(RC)
set(ZERODIAG_AUTHORS "the zerodiag authors")
set(ZERODIAG_COPYRIGHT "Copyright (c) 2026 ${ZERODIAG_AUTHORS}, MIT License")
set(ZERODIAG_DESCRIPTION "zerodiag ${CPACK_PACKAGE_DESCRIPTION_SUMMARY}")
set(ZERODIAG_MANIFEST ${PROJECT_SOURCE_DIR}/packaging/windows/zerodiag.manifest)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/zerodiag.rc.in
               ${PROJECT_BINARY_DIR}/zerodiag.rc @ONLY)
target_sources(zerodiag PRIVATE ${PROJECT_BINARY_DIR}/zerodiag.rc)
set_property(SOURCE ${PROJECT_BINARY_DIR}/zerodiag.rc APPEND PROPERTY OBJECT_DEPENDS
             ${ZERODIAG_MANIFEST})
