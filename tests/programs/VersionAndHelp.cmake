# Every program answers --version with its name and the project's version, and --help with its usage,
# both on standard output with status 0.
#   cmake "-DPROGRAMS=<path|path...>" -DVERSION=<x.y.z> -P VersionAndHelp.cmake
string(REPLACE "|" ";" _programs "${PROGRAMS}")
foreach(_program IN LISTS _programs)
  get_filename_component(_name ${_program} NAME)
  execute_process(COMMAND ${_program} --version RESULT_VARIABLE _status OUTPUT_VARIABLE _out TIMEOUT 30)
  if(NOT _status EQUAL 0 OR NOT _out STREQUAL "${_name} ${VERSION}\n")
    message(FATAL_ERROR "${_name} --version: status ${_status}, printed \"${_out}\"")
  endif()
  execute_process(COMMAND ${_program} --help RESULT_VARIABLE _status OUTPUT_VARIABLE _out TIMEOUT 30)
  if(NOT _status EQUAL 0 OR NOT _out MATCHES "^[Uu]sage: ${_name} " OR NOT _out MATCHES "--help")
    message(FATAL_ERROR "${_name} --help: status ${_status}, printed \"${_out}\"")
  endif()
endforeach()
