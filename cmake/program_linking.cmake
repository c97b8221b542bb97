# How the program binary is linked: statically. The dynamic loader's work
# (finding, mapping and relocating the C library) cost more than the whole
# rest of a run's start-up; bench/ measures zerodiag linked each way against a
# static C baseline. Linking libstdc++ and libgcc statically alone changes
# nothing: the program needs neither at run time.
#
# Sanitizer and fuzz builds keep the default: their runtimes need the loader.
function(zerodiag_link_program target)
  if(NOT ZERODIAG_SANITIZE AND NOT ZERODIAG_FUZZ)
    target_link_options(${target} PRIVATE -static)
  endif()
endfunction()

zerodiag_link_program(zerodiag)
