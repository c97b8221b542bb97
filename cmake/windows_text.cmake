# cmake -DINPUT=FILE -DOUTPUT=FILE [-DGROFF=PROGRAM] [-DBOM=ON] -P windows_text.cmake
# A text of the Windows ZIP as Notepad opens it: CR LF line ends (the source
# has LF). With GROFF, INPUT is a manual page, set as plain text: no
# hyphenation, no bold or underline by overstriking or escape sequences, and
# no word about a long path that cannot be spread over its line.
# BOM: a UTF-8 byte order mark first, so that every Notepad reads it as UTF-8.
if(GROFF)
  execute_process(COMMAND ${GROFF} -k -man -Tutf8 -P-cbou -rHY=0 -Wbreak ${INPUT}
                  OUTPUT_VARIABLE text RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${GROFF} could not set ${INPUT}")
  endif()
else()
  file(READ ${INPUT} text)
endif()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
if(BOM)
  string(ASCII 239 187 191 bom)
  string(PREPEND text "${bom}")
endif()
file(WRITE ${OUTPUT} "${text}")
