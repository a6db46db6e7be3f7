# Solves LEVEL with brixelo-solve into WORK/play.inputs, then plays that file with SIM: the summary must
# report the win, and the simulator must confirm it with the same moves and score.
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${SOLVE} ${LEVEL} --seconds 30 --jobs 2 --out ${WORK}/play.inputs
  RESULT_VARIABLE _status OUTPUT_VARIABLE _summary ERROR_VARIABLE _error)
if(NOT _status EQUAL 0)
  message(FATAL_ERROR "brixelo-solve exit status ${_status}: ${_summary}${_error}")
endif()
if(NOT _summary MATCHES "^{\"found\":true,\"moves\":([0-9]+),\"steps\":[0-9]+,\"score\":([0-9]+),\"stars\":[0-9],\"nodes\":[1-9][0-9]*,\"seconds\":[0-9.]+}\n$")
  message(FATAL_ERROR "unexpected summary: ${_summary}")
endif()
set(_moves ${CMAKE_MATCH_1})
set(_score ${CMAKE_MATCH_2})
execute_process(COMMAND ${SIM} --level ${LEVEL} --inputs ${WORK}/play.inputs --until-end
  RESULT_VARIABLE _status OUTPUT_VARIABLE _output ERROR_VARIABLE _error)
string(STRIP "${_output}" _output)
string(REGEX REPLACE "^.*\n" "" _last "${_output}")
if(NOT _last MATCHES "\"result\":\"won\",\"moves\":${_moves},.*\"score\":${_score},")
  message(FATAL_ERROR "brixelo-sim does not confirm ${_moves} moves and score ${_score}: ${_last}")
endif()
