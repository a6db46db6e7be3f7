# Solves LEVEL twice with JOBS jobs: both runs must print the same play and the same summary, but for the
# seconds taken.
foreach(_run 1 2)
  execute_process(COMMAND ${SOLVE} "${LEVEL}" --seconds 30 --jobs ${JOBS} RESULT_VARIABLE _status
    OUTPUT_VARIABLE _output ERROR_VARIABLE _error)
  if(NOT _status EQUAL 0)
    message(FATAL_ERROR "brixelo-solve exit status ${_status}: ${_output}${_error}")
  endif()
  string(REGEX REPLACE ",\"seconds\":[0-9.]+}" "}" _answer${_run} "${_output}")
endforeach()
if(NOT _answer1 STREQUAL _answer2)
  message(FATAL_ERROR "two runs answered differently:\n${_answer1}\n---\n${_answer2}")
endif()
