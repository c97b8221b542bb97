# Installation and packages: `cmake --install` puts the program in bin/ and its
# manual page in share/man/man1/; `cpack -G DEB` wraps the same files in a
# Debian package installed under /usr.
include(GNUInstallDirs)
install(TARGETS zerodiag RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/doc/zerodiag.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_PACKAGE_NAME zerodiag)
set(CPACK_PACKAGE_VENDOR "zerodiag maintainers")
set(CPACK_PACKAGE_CONTACT "zerodiag maintainers <maintainers@zerodiag.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "moves the rightmost zero of each row of a 5 x 5 matrix onto the main diagonal")
set(CPACK_PACKAGE_DESCRIPTION "zerodiag clears the terminal screen, reads a 5 x 5 integer matrix
from null1.dat in the current directory, shows it, exchanges each row's rightmost
zero with the row's diagonal element and shows the result.")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# Depends comes from the libraries the binary really links (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
