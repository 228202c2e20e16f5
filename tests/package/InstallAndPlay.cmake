# Installs the build into a fresh prefix and plays from there: the installed game must find
# its own data without --data, and the desktop entry, icon and AppStream file must be in place.
# -DBUILD=<build dir> -DWORK=<scratch folder of this build>
cmake_minimum_required(VERSION 3.25)

string(RANDOM LENGTH 10 _tag)
set(prefix "${WORK}/install-${_tag}")
file(REMOVE_RECURSE "${prefix}")

execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${prefix}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}")
endif()

foreach(file bin/hordehaul share/hordehaul/data/build.json
        share/applications/org.hordehaul.HordeHaul.desktop
        share/metainfo/org.hordehaul.HordeHaul.metainfo.xml
        share/icons/hicolor/128x128/apps/org.hordehaul.HordeHaul.png)
  if(NOT EXISTS "${prefix}/${file}")
    message(FATAL_ERROR "the install lacks ${file}")
  endif()
endforeach()

file(READ "${prefix}/share/applications/org.hordehaul.HordeHaul.desktop" desktop)
foreach(line "Exec=hordehaul" "Icon=org.hordehaul.HordeHaul" "Type=Application")
  string(FIND "${desktop}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the desktop entry lacks ${line}")
  endif()
endforeach()

find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net "${prefix}/share/metainfo/org.hordehaul.HordeHaul.metainfo.xml"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the AppStream file does not validate:\n${out}")
  endif()
endif()

# Run from an unrelated folder, so nothing is found relative to the working directory.
execute_process(COMMAND "${prefix}/bin/hordehaul" --check-data WORKING_DIRECTORY "${WORK}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--check-data from the prefix failed (${rc}):\n${out}${err}")
endif()
string(FIND "${out}" "data is sound: ${prefix}/share/hordehaul/data" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the installed game did not read the installed data:\n${out}")
endif()

execute_process(COMMAND "${prefix}/bin/hordehaul" --headless --frames 300 --summary --save-dir "${prefix}/save"
  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "a headless level from the prefix failed (${rc}):\n${out}${err}")
endif()
string(REGEX MATCH "\"levelState\":\"Level[A-Za-z]+\"" state "${out}")
string(REGEX MATCH "\"scene\":[1-9]" level "${out}")
if(NOT state OR NOT level)
  message(FATAL_ERROR "the installed game did not open a level:\n${out}${err}")
endif()

file(REMOVE_RECURSE "${prefix}")
message(STATUS "installed into ${prefix}, read its data and opened a level")
