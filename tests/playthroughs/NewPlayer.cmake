# Plays a new player's first run on an empty data folder, then starts the game again on the same
# folder: two processes, as a player quits and comes back.
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
foreach(script ${FIRST} ${AGAIN})
  execute_process(COMMAND ${PLAY} --device ${DEVICE} --data ${FOLDER} ${script} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${script} failed by ${DEVICE} (${result})")
  endif()
endforeach()
file(REMOVE_RECURSE ${FOLDER})
