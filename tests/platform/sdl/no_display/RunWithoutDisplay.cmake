# Starts the game with DISPLAY naming an X server that is not there: it must say so and exit with 1
# rather than fall back to drawing nowhere.
set(ENV{DISPLAY} ":4173")
unset(ENV{WAYLAND_DISPLAY})
unset(ENV{SDL_VIDEODRIVER})
set(ENV{SDL_AUDIODRIVER} "dummy")
execute_process(COMMAND ${APP} --mute --data-dir ${DATA_DIR} RESULT_VARIABLE code ERROR_VARIABLE errors
                TIMEOUT 20)
if(NOT code EQUAL 1)
  message(FATAL_ERROR "exit status ${code}, not 1; stderr: ${errors}")
endif()
if(NOT errors MATCHES "There is no display to open the window on")
  message(FATAL_ERROR "no word of the missing display; stderr: ${errors}")
endif()
