# Runs brixelo-solve on LEVEL for SECONDS: it must exit with 1, say that it found nothing in that time
# and sum up with found false.
execute_process(COMMAND ${SOLVE} ${LEVEL} --seconds ${SECONDS} RESULT_VARIABLE _status OUTPUT_VARIABLE _output
  ERROR_VARIABLE _error)
if(NOT _status EQUAL 1)
  message(FATAL_ERROR "exit status ${_status}, expected 1: ${_output}${_error}")
endif()
if(NOT _output MATCHES "^no solution found within ${SECONDS} s\n{\"found\":false,\"moves\":null,\"steps\":null,\"score\":null,\"stars\":null,\"nodes\":[1-9]")
  message(FATAL_ERROR "unexpected answer: ${_output}")
endif()
