# Starts the game on a collection, level or keys script that cannot be played: it must say which and exit
# with 2 before it draws anything, so the screenshot it was asked for is never written.
set(ENV{SDL_VIDEODRIVER} "dummy")
set(ENV{SDL_AUDIODRIVER} "dummy")
file(REMOVE ${SHOT})
string(REPLACE "|" ";" _choice "${CHOICE}")
execute_process(COMMAND ${APP} --data-dir ${DATA_DIR} --screenshot ${SHOT} --frames 5 ${_choice}
                RESULT_VARIABLE code ERROR_VARIABLE errors TIMEOUT 20)
if(NOT code EQUAL 2)
  message(FATAL_ERROR "exit status ${code}, not 2; stderr: ${errors}")
endif()
if(NOT errors MATCHES "${MESSAGE}")
  message(FATAL_ERROR "stderr does not match ${MESSAGE}: ${errors}")
endif()
if(EXISTS ${SHOT})
  message(FATAL_ERROR "a picture was drawn")
endif()
