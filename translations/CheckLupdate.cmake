# Fails when a text of the program sources has no German: lupdate brings the texts of
# SOURCES (folders, ";"-separated) into COPY, a copy of TS, where a new text is unfinished.
# Every such text is named.
file(MAKE_DIRECTORY ${WORK})
set(copy ${WORK}/velmora_de.ts)
file(COPY_FILE ${TS} ${copy})
execute_process(COMMAND ${LUPDATE} -silent -locations none ${SOURCES} -ts ${copy}
                WORKING_DIRECTORY ${ROOT} RESULT_VARIABLE failed ERROR_VARIABLE lupdate_errors)
if(failed)
  message(FATAL_ERROR "lupdate failed: ${lupdate_errors}")
endif()
file(READ ${copy} content)
# A ";" would split a text in two as a list item: it is held as a mark until printed.
string(REPLACE ";" "@semicolon@" content "${content}")
string(REGEX MATCHALL "<source>[^<]*</source>[^<]*(<comment>[^<]*</comment>[^<]*)?<translation type=\"unfinished\""
       unfinished "${content}")
string(REGEX MATCHALL "<message" messages "${content}")
list(LENGTH messages count)
if(count EQUAL 0)
  message(FATAL_ERROR "${copy}: no texts")
endif()
if(unfinished)
  set(names "")
  foreach(entry IN LISTS unfinished)
    string(REGEX REPLACE "^<source>([^<]*)</source>.*" "\\1" text "${entry}")
    string(REPLACE "@semicolon@" ";" text "${text}")
    string(APPEND names "\n  ${text}")
  endforeach()
  list(LENGTH unfinished missing)
  list(JOIN SOURCES " " folders)
  message(FATAL_ERROR "${missing} texts without German in ${TS}:${names}\n"
                      "Add them (from ${ROOT}) with: ${LUPDATE} -locations none ${folders} -ts ${TS}")
endif()
