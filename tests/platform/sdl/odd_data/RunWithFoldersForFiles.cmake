# Starts the game on a data folder where folders stand in the place of its settings, preferences and
# statistics files: they read as missing, so the game starts on its defaults and draws, never aborts.
set(ENV{SDL_VIDEODRIVER} "dummy")
set(ENV{SDL_AUDIODRIVER} "dummy")
file(REMOVE_RECURSE ${DATA_DIR})
foreach(_file config.bytes preferences.txt statistics.bytes)
  file(MAKE_DIRECTORY ${DATA_DIR}/${_file}/inside)
endforeach()
file(REMOVE ${SHOT})
execute_process(COMMAND ${APP} --data-dir ${DATA_DIR} --screenshot ${SHOT} --frames 30
                RESULT_VARIABLE code ERROR_VARIABLE errors TIMEOUT 60)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "exit status ${code}, not 0; stderr: ${errors}")
endif()
if(NOT EXISTS ${SHOT})
  message(FATAL_ERROR "no picture was drawn; stderr: ${errors}")
endif()
