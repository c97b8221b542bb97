# The layers once more, built with exceptions, for the unit tests and the fuzz
# targets: a test's exit throws back to the test (tests/support/
# program_fixture.cpp) through the layers' code, which the program itself
# builds without exceptions. The same on every host, so that the layers
# unwind in a test as they would anywhere, whatever object of theirs has a
# destructor.
get_target_property(core_sources zerodiag_core SOURCES)
add_library(zerodiag_core_tested STATIC EXCLUDE_FROM_ALL ${core_sources})
target_include_directories(zerodiag_core_tested PUBLIC src)
target_compile_options(zerodiag_core_tested PUBLIC -fexceptions)
target_link_options(zerodiag_core_tested PUBLIC -fexceptions)
