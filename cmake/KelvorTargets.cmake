# Shared compile settings and helpers for the project's own targets.
add_library(kelvor_options INTERFACE)
target_compile_options(kelvor_options INTERFACE -Wall -Wextra)
target_include_directories(kelvor_options INTERFACE ${CMAKE_SOURCE_DIR})

if(KELVOR_SANITIZE)
  set(KELVOR_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(kelvor_options INTERFACE ${KELVOR_SANITIZER_FLAGS})
  target_link_options(kelvor_options INTERFACE ${KELVOR_SANITIZER_FLAGS})
endif()

# kelvor_library(NAME SOURCES... [LIBS ...]): a static library of one folder.
function(kelvor_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC kelvor_options ${ARG_LIBS})
endfunction()

# kelvor_test(NAME SOURCES... [LIBS ...] [LABELS ...] [TIMEOUT seconds] [ONE_PROCESS]): a GoogleTest
# program whose tests CTest lists one by one, each run as a process of its own. LABELS and TIMEOUT
# go to every test of the program: slow tests carry the label "slow" and a timeout of their own.
# ONE_PROCESS makes the whole program one CTest test instead, for programs whose fixture loads
# something costly once per program (the rules scripts), which a process per case would load once
# per case; its cases still run and report one by one inside that test.
# Tests run with the build folder as working directory, so fixtures find bin/ and lib/.
function(kelvor_test name)
  cmake_parse_arguments(ARG "ONE_PROCESS" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE kelvor_options ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    KELVOR_SOURCE_DIR="${CMAKE_SOURCE_DIR}" KELVOR_BINARY_DIR="${CMAKE_BINARY_DIR}")
  set(properties ENVIRONMENT SDL_VIDEODRIVER=dummy ENVIRONMENT_MODIFICATION SDL_AUDIODRIVER=set:dummy)
  if(ARG_TIMEOUT)
    list(APPEND properties TIMEOUT ${ARG_TIMEOUT})
  endif()
  if(ARG_ONE_PROCESS)
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(${name} PROPERTIES ${properties})
    if(ARG_LABELS)
      set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
    endif()
  else()
    # Discovered tests receive their properties as one flat list, which would split a list value.
    list(LENGTH ARG_LABELS label_count)
    if(label_count GREATER 1)
      message(FATAL_ERROR "kelvor_test(${name}): one label at most without ONE_PROCESS")
    endif()
    if(ARG_LABELS)
      list(APPEND properties LABELS ${ARG_LABELS})
    endif()
    include(GoogleTest)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${CMAKE_BINARY_DIR} PROPERTIES ${properties})
  endif()
endfunction()
