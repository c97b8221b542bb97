# Installation and packages.
include(GNUInstallDirs)
install(TARGETS zerodiag RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
