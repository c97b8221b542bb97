# cmake -P: puts the page together, every part inline: the widget's style and
# script, the module, the page's own script, the worked example in the text
# area, the notices of what it holds and the line about it.
function(inline_script path variable)
  file(READ ${path} script)
  # A script's text ends at the first "</script"; no source map is at hand.
  string(REPLACE "</script" "<\\/script" script "${script}")
  string(REGEX REPLACE "\n//# sourceMappingURL=[^\n]*" "" script "${script}")
  set(${variable} "${script}" PARENT_SCOPE)
endfunction()

file(READ ${PAGE_FOLDER}/page.html page)
file(READ ${NODE_MODULES}/@xterm/xterm/css/xterm.css xterm_css)
file(READ ${PAGE_FOLDER}/page.css page_css)
inline_script(${NODE_MODULES}/@xterm/xterm/lib/xterm.js xterm_js)
inline_script(${NODE_MODULES}/@xterm/addon-fit/lib/addon-fit.js fit_js)
inline_script(${MODULE} module_js)
inline_script(${PAGE_FOLDER}/page.js page_js)
# The example's CR LF as the text area's line ends; it holds no markup.
file(READ ${EXAMPLE} example)
string(REPLACE "\r\n" "\n" example "${example}")
string(REGEX REPLACE "\n$" "" example "${example}")

foreach(part XTERM_CSS PAGE_CSS XTERM_JS FIT_JS MODULE_JS PAGE_JS EXAMPLE)
  string(TOLOWER ${part} variable)
  string(REPLACE "/*@${part}@*/" "${${variable}}" page "${page}")
endforeach()
# The notices of the parts it holds, and the line about it (cmake/notices.py).
foreach(part NOTICES ABOUT)
  file(READ ${${part}} text)
  string(REPLACE "<!--@${part}@-->" "${text}" page "${page}")
endforeach()
file(WRITE ${OUTPUT} "${page}")
