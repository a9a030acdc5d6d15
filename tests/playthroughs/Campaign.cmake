# Plays the campaign's scripts one after the other in one game, on a data folder that starts empty.
# SCRIPTS is a list separated by "|".
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
string(REPLACE "|" ";" scripts "${SCRIPTS}")
execute_process(COMMAND ${PLAY} --data ${FOLDER} ${scripts} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the campaign failed (${result})")
endif()
file(REMOVE_RECURSE ${FOLDER})
