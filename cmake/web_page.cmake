# The web build: the program as a module that each run instantiates afresh
# (MODULARIZE) from the one .wasm the page compiles, Asyncify so that a run
# can wait for the page's keys; then one page that holds all of it, the
# .wasm and the widget included (a page opened from file:// may fetch
# nothing): build-web/zerodiag.html.
set(ZERODIAG_NODE_MODULES ${PROJECT_SOURCE_DIR}/node_modules CACHE PATH
    "npm's packages for the page (npm ci in the source tree)")
# Anew when one of them is missing, or the lockfile changed since.
set(npm_installed ${ZERODIAG_NODE_MODULES}/.package-lock.json)
set(npm_needed FALSE)
foreach(part @xterm/xterm/lib/xterm.mjs @xterm/addon-fit/lib/addon-fit.mjs axe-core/axe.min.js
             puppeteer-core/package.json lighthouse/package.json)
  if(NOT EXISTS ${ZERODIAG_NODE_MODULES}/${part})
    set(npm_needed TRUE)
  endif()
endforeach()
if(NOT EXISTS ${npm_installed} OR ${PROJECT_SOURCE_DIR}/package-lock.json IS_NEWER_THAN ${npm_installed})
  set(npm_needed TRUE)
endif()
if(npm_needed)
  find_program(ZERODIAG_NPM npm REQUIRED)
  message(STATUS "Installing the page's npm packages (package-lock.json)")
  execute_process(COMMAND ${ZERODIAG_NPM} ci --no-audit --no-fund
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} COMMAND_ERROR_IS_FATAL ANY)
endif()

# The calls into the page that a run waits in (src/host/web/page.cpp).
set(web_async_imports zd_page_yield,zd_page_read_key)
# Asyncify instruments every function that an indirect call might take to a
# wait. These are never on the stack while a run waits, which only its reads
# do: the display and the video firmware; the opens, closes and writes; the
# stop, whose exit throws (zd_page_end); the interrupt key's hooks, which set
# a flag. Left alone, with the link optimised for size and the small
# allocator (only the runtime allocates: Asyncify's buffer), they keep the
# .wasm within its budget of 64 KB (bench/).
set(web_never_waits
  'display::*','pc::video::*'
  'textio::openFor*','textio::diskOpen*','textio::closeFile*','textio::diskClose*'
  'textio::finishStatement*','textio::callFlush*','textio::write*','textio::consoleWrite*'
  'textio::deviceWrite*','textio::diskWrite*','task::showMatrix*'
  'pc::dosOpen*','pc::*::openAs*','pc::dosClose*','pc::dosWrite*','pc::dosSeek*'
  'textio::checkIo*','textio::stopProgram*','textio::*::stop*','textio::interruptKeyHook*'
  'pc::deviceError*','pc::directConsoleOutput*','pc::enterInterruptKey*','pc::*::onBreakKey*'
  'host::web::pressInterruptKey*','host::web::resumeAfterPage*')
list(JOIN web_never_waits "," web_never_waits)
target_link_options(zerodiag PRIVATE
  -Os -sMALLOC=emmalloc -sMODULARIZE=1 -sEXPORT_NAME=createZerodiag -sENVIRONMENT=web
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
# The page's script, in this order (program.js first: page.html runs it
# before the rest).
set(page_scripts program.js widget.js status.js source.js run.js result.js start.js)
list(TRANSFORM page_scripts PREPEND ${page_folder}/ OUTPUT_VARIABLE page_script_paths)
set(page_inputs
  ${page_folder}/page.html ${page_folder}/page.css ${page_script_paths}
  ${PROJECT_SOURCE_DIR}/examples/null1.dat
  ${ZERODIAG_NODE_MODULES}/@xterm/xterm/css/xterm.css
  ${ZERODIAG_NODE_MODULES}/@xterm/xterm/lib/xterm.mjs
  ${ZERODIAG_NODE_MODULES}/@xterm/addon-fit/lib/addon-fit.mjs)
# The page's notices, a comment at its top, and the line about it that names
# its version and its parts.
set(page_parts --map ${web_link_trace} --node-modules ${ZERODIAG_NODE_MODULES})
foreach(input IN LISTS page_inputs)
  if(input MATCHES "^${ZERODIAG_NODE_MODULES}/")
    list(APPEND page_parts --input ${input})
  endif()
endforeach()
set(page_notices ${PROJECT_BINARY_DIR}/page-notices.html ${PROJECT_BINARY_DIR}/page-about.html)
zerodiag_notices(page page ${PROJECT_BINARY_DIR}/page-notices.html ${page_parts})
zerodiag_notices(page about ${PROJECT_BINARY_DIR}/page-about.html ${page_parts})
add_custom_command(
  OUTPUT ${PROJECT_BINARY_DIR}/zerodiag.html
  COMMAND ${ZERODIAG_NODE} ${CMAKE_CURRENT_LIST_DIR}/web_page_make.mjs ${page_folder}
          ${ZERODIAG_NODE_MODULES} ${PROJECT_SOURCE_DIR}/examples/null1.dat
          $<TARGET_FILE:zerodiag> $<TARGET_FILE_DIR:zerodiag>/zerodiag.wasm ${page_notices}
          ${PROJECT_BINARY_DIR}/zerodiag.html ${page_scripts}
  DEPENDS zerodiag ${page_inputs} ${CMAKE_CURRENT_LIST_DIR}/web_page_make.mjs
          ${CMAKE_CURRENT_LIST_DIR}/web_widget.mjs ${page_notices}
  COMMENT "Making zerodiag.html")
add_custom_target(zerodiag_page ALL DEPENDS ${PROJECT_BINARY_DIR}/zerodiag.html)
