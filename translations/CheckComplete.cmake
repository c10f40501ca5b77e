# Fails when the translation file TS holds a text without its German (an unfinished or
# empty translation), naming the first such source text.
file(READ ${TS} content)
string(REGEX MATCH "<source>[^<]*</source>[^<]*(<comment>[^<]*</comment>[^<]*)?<translation type=\"unfinished\"" unfinished "${content}")
string(REGEX MATCH "<source>[^<]*</source>[^<]*<translation>[ \t\n]*</translation>" empty "${content}")
string(REGEX MATCHALL "<message" messages "${content}")
list(LENGTH messages count)
if(count EQUAL 0)
  message(FATAL_ERROR "${TS}: no texts")
endif()
if(unfinished OR empty)
  message(FATAL_ERROR "${TS}: not translated: ${unfinished}${empty}")
endif()
