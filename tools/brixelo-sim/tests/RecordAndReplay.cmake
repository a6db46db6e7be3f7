# Runs TOOL with ARGS ("|"-separated) and --record-replay into a fresh folder under WORK, then TOOL
# --replay on the one replay file it wrote (laid out as Replays/CATEGORY/LEVEL/LEVEL_TIME.bytes), and
# fails unless both runs end with the same last line.
string(REPLACE "|" ";" _args "${ARGS}")
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${TOOL} ${_args} --record-replay ${WORK} RESULT_VARIABLE _status OUTPUT_VARIABLE _played
  ERROR_VARIABLE _error)
if(NOT _status EQUAL 0)
  message(FATAL_ERROR "recording run: exit status ${_status}: ${_error}")
endif()
file(GLOB_RECURSE _files ${WORK}/*)
list(LENGTH _files _count)
if(NOT _count EQUAL 1 OR NOT _files MATCHES "${WORK}/Replays/${LAYOUT}_[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]-[0-9][0-9][0-9][0-9][0-9][0-9]\\.bytes$")
  message(FATAL_ERROR "expected one replay at Replays/${LAYOUT}_TIME.bytes, found: ${_files}")
endif()
execute_process(COMMAND ${TOOL} --replay ${_files} --until-end RESULT_VARIABLE _status OUTPUT_VARIABLE _replayed
  ERROR_VARIABLE _error)
file(REMOVE_RECURSE ${WORK})
if(NOT _status EQUAL 0)
  message(FATAL_ERROR "replay run: exit status ${_status}: ${_error}")
endif()
foreach(_run _played _replayed)
  string(STRIP "${${_run}}" _text)
  string(REGEX REPLACE "^.*\n" "" ${_run}_last "${_text}")
endforeach()
if(NOT _played_last STREQUAL _replayed_last OR NOT _played_last MATCHES "\"result\":\"won\"")
  message(FATAL_ERROR "the replay ended as\n${_replayed_last}\nthe recorded run as\n${_played_last}")
endif()
