# The web build: the program as a module that each run instantiates afresh
# (MODULARIZE), its .wasm inside the script (SINGLE_FILE: a page opened from
# file:// may fetch nothing), Asyncify so that a run can wait for the page's
# keys; then one page that holds all of it, the widget included:
# build-web/zerodiag.html.
set(ZERODIAG_NODE_MODULES ${PROJECT_SOURCE_DIR}/node_modules CACHE PATH
    "npm's packages for the page (npm ci in the source tree)")
if(NOT EXISTS ${ZERODIAG_NODE_MODULES}/@xterm/xterm/lib/xterm.js)
  find_program(ZERODIAG_NPM npm REQUIRED)
  message(STATUS "Installing the page's npm packages (package-lock.json)")
  execute_process(COMMAND ${ZERODIAG_NPM} ci --no-audit --no-fund
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} COMMAND_ERROR_IS_FATAL ANY)
endif()

# The calls into the page that a run waits in (src/host/web/page.cpp).
set(web_async_imports zd_page_yield,zd_page_read_line,zd_page_end)
# Asyncify instruments every function that an indirect call might take to a
# wait; the display's and the video firmware's never wait, nor end the run.
# Left alone, the link optimised for size and the small allocator (only the
# runtime allocates: Asyncify's buffer) keep the .wasm within its budget of
# 64 KB (bench/).
set(web_never_waits 'display::*','pc::video::*')
target_link_options(zerodiag PRIVATE
  -Os -sMALLOC=emmalloc -sMODULARIZE=1 -sEXPORT_NAME=createZerodiag -sENVIRONMENT=web -sSINGLE_FILE=1
  -sASYNCIFY=1 -sASYNCIFY_IMPORTS=[${web_async_imports}] -sASYNCIFY_REMOVE=[${web_never_waits}]
  -sEXPORTED_RUNTIME_METHODS=[FS,callMain] -sINITIAL_MEMORY=4MB -sTOTAL_STACK=64KB
  -sALLOW_MEMORY_GROWTH=0)

# The linker names each archive member it takes (--trace, on its standard
# output, kept in zerodiag.trace): the page's notices name what it holds.
include(${PROJECT_SOURCE_DIR}/cmake/release.cmake)
set(web_link_trace ${PROJECT_BINARY_DIR}/zerodiag.trace)
target_link_options(zerodiag PRIVATE -Wl,--trace)
set_property(TARGET zerodiag PROPERTY CXX_LINKER_LAUNCHER ${CMAKE_CXX_LINKER_LAUNCHER} sh -c
             "\"\$@\" >${web_link_trace}" link)

set(page_folder ${PROJECT_SOURCE_DIR}/src/host/web/page)
set(page_inputs
  ${page_folder}/page.html ${page_folder}/page.css ${page_folder}/page.js
  ${PROJECT_SOURCE_DIR}/examples/null1.dat
  ${ZERODIAG_NODE_MODULES}/@xterm/xterm/css/xterm.css
  ${ZERODIAG_NODE_MODULES}/@xterm/xterm/lib/xterm.js
  ${ZERODIAG_NODE_MODULES}/@xterm/addon-fit/lib/addon-fit.js)
# The page's notices, a comment at its top, and the line about it that names
# its version and its parts.
set(page_parts --map ${web_link_trace} --node-modules ${ZERODIAG_NODE_MODULES})
foreach(input IN LISTS page_inputs)
  if(input MATCHES "^${ZERODIAG_NODE_MODULES}/")
    list(APPEND page_parts --input ${input})
  endif()
endforeach()
zerodiag_notices(page page ${PROJECT_BINARY_DIR}/page-notices.html ${page_parts})
zerodiag_notices(page about ${PROJECT_BINARY_DIR}/page-about.html ${page_parts})
add_custom_command(
  OUTPUT ${PROJECT_BINARY_DIR}/zerodiag.html
  COMMAND ${CMAKE_COMMAND} -DPAGE_FOLDER=${page_folder} -DNODE_MODULES=${ZERODIAG_NODE_MODULES}
          -DEXAMPLE=${PROJECT_SOURCE_DIR}/examples/null1.dat -DMODULE=$<TARGET_FILE:zerodiag>
          -DNOTICES=${PROJECT_BINARY_DIR}/page-notices.html
          -DABOUT=${PROJECT_BINARY_DIR}/page-about.html
          -DOUTPUT=${PROJECT_BINARY_DIR}/zerodiag.html -P ${CMAKE_CURRENT_LIST_DIR}/web_page_make.cmake
  DEPENDS zerodiag ${page_inputs} ${CMAKE_CURRENT_LIST_DIR}/web_page_make.cmake
          ${PROJECT_BINARY_DIR}/page-notices.html ${PROJECT_BINARY_DIR}/page-about.html
  COMMENT "Making zerodiag.html")
add_custom_target(zerodiag_page ALL DEPENDS ${PROJECT_BINARY_DIR}/zerodiag.html)
