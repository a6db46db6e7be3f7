# cmake -DBUILD=<build folder> -DOUT=<scratch folder> -DAPP_ID=<id> -DVERSION=<x.y.z>
#       [-DAPPSTREAMCLI=<path>] [-DDESKTOP_FILE_VALIDATE=<path>] -P InstallTest.cmake
set(_prefix /opt/brixelo)
set(_root ${OUT}/root${_prefix})
file(REMOVE_RECURSE ${OUT})

function(run)
  cmake_parse_arguments(R "" "OUTPUT" "COMMAND" ${ARGN})
  execute_process(COMMAND ${R_COMMAND} RESULT_VARIABLE _status OUTPUT_VARIABLE _out ERROR_VARIABLE _err
    TIMEOUT 120)
  if(NOT _status EQUAL 0)
    string(REPLACE ";" " " _command "${R_COMMAND}")
    message(FATAL_ERROR "${_command} failed (${_status}):\n${_out}${_err}")
  endif()
  if(R_OUTPUT)
    set(${R_OUTPUT} "${_out}" PARENT_SCOPE)
  endif()
endfunction()

run(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${OUT}/root ${CMAKE_COMMAND} --install ${BUILD} --prefix ${_prefix})

set(_expected
  bin/brixelo bin/brixelo-sim bin/brixelo-data bin/brixelo-solve
  share/brixelo/resources/UI/index.json share/brixelo/resources/Tilesets/index.json
  share/brixelo/resources/Levels/Main
  share/applications/${APP_ID}.desktop share/metainfo/${APP_ID}.metainfo.xml
  share/man/man6/brixelo.6 share/man/man1/brixelo-sim.1 share/man/man1/brixelo-data.1
  share/man/man1/brixelo-solve.1)
foreach(_size 16 32 48 64 128 256)
  list(APPEND _expected share/icons/hicolor/${_size}x${_size}/apps/${APP_ID}.png)
endforeach()
foreach(_file IN LISTS _expected)
  if(NOT EXISTS ${_root}/${_file})
    message(FATAL_ERROR "not installed: ${_prefix}/${_file}")
  endif()
endforeach()
if(EXISTS ${_root}/share/brixelo/resources/Desktop)
  message(FATAL_ERROR "the desktop icons belong under share/icons, not with the game's resources")
endif()

foreach(_program brixelo brixelo-sim brixelo-data brixelo-solve)
  run(COMMAND ${_root}/bin/${_program} --version OUTPUT _version)
  if(NOT _version STREQUAL "${_program} ${VERSION}\n")
    message(FATAL_ERROR "${_program} --version printed \"${_version}\"")
  endif()
endforeach()

# The installed game finds the installed resources, not the source tree's.
run(COMMAND ${_root}/bin/brixelo --headless --data-dir ${OUT}/data OUTPUT _line)
if(NOT _line MATCHES "ran 50 frames headless with the resources in ${_root}/share/brixelo/resources")
  message(FATAL_ERROR "the installed game said: ${_line}")
endif()
run(COMMAND ${_root}/bin/brixelo-sim --collection "Main/Main Quest" --level-name "First Steps" --steps 5
  OUTPUT _sim)
if(NOT _sim MATCHES "\"result\":\"playing\"")
  message(FATAL_ERROR "the installed simulator could not play a built-in level:\n${_sim}")
endif()

if(APPSTREAMCLI)
  run(COMMAND ${APPSTREAMCLI} validate --no-net --explain ${_root}/share/metainfo/${APP_ID}.metainfo.xml)
endif()
if(DESKTOP_FILE_VALIDATE)
  run(COMMAND ${DESKTOP_FILE_VALIDATE} ${_root}/share/applications/${APP_ID}.desktop)
endif()
file(REMOVE_RECURSE ${OUT})
