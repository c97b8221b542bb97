# The Windows build's test programs run under Wine: wine-run in the build
# folder is CMAKE_CROSSCOMPILING_EMULATOR, and the script zerodiag there runs
# zerodiag.exe for the end-to-end tests.
configure_file(${PROJECT_SOURCE_DIR}/cmake/wine_run.py.in ${PROJECT_BINARY_DIR}/wine-run
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/cmake/zerodiag_under_wine.sh.in ${PROJECT_BINARY_DIR}/zerodiag
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE @ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine-run)
