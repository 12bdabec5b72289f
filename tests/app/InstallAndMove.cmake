# Installs the build into a temporary prefix, moves the tree elsewhere and runs a headless
# snapshot of the moved app: nothing may point back to the build or the first prefix.
set(work ${BINARY_DIR}/install-and-move)
file(REMOVE_RECURSE ${work})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BINARY_DIR} --prefix ${work}/first RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
file(RENAME ${work}/first ${work}/moved)
foreach(shipped IN ITEMS bin/kelvor lib/libKelvorLib.so share/kelvor/Lua/kelvor_load.lua share/kelvor/localization/Common_Strings.Sheet1.csv
    share/applications/kelvor.desktop share/icons/hicolor/256x256/apps/kelvor.png)
  if(NOT EXISTS ${work}/moved/${shipped})
    message(FATAL_ERROR "the installed tree lacks ${shipped}")
  endif()
endforeach()
execute_process(COMMAND ${work}/moved/bin/kelvor --headless --size 1280x720 --frames 120 --snapshot ${work}/shot.png --data-dir ${work}/data
  WORKING_DIRECTORY / RESULT_VARIABLE ran)
if(NOT ran EQUAL 0 OR NOT EXISTS ${work}/shot.png)
  message(FATAL_ERROR "the moved app did not run to its snapshot")
endif()
if(NOT EXISTS ${work}/data/Lua/kelvor_load.lua)
  message(FATAL_ERROR "the moved app did not install its rules scripts")
endif()
file(REMOVE_RECURSE ${work})
