# Plays scripts one after the other on one data folder that starts empty: each a process of its own,
# as a player quits and comes back. SCRIPTS is a list separated by "|".
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
string(REPLACE "|" ";" scripts "${SCRIPTS}")
foreach(script ${scripts})
  execute_process(COMMAND ${PLAY} --device ${DEVICE} --data ${FOLDER} ${script} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${script} failed by ${DEVICE} (${result})")
  endif()
endforeach()
file(REMOVE_RECURSE ${FOLDER})
