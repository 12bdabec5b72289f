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

# kelvor_test(NAME SOURCES... [LIBS ...]): a GoogleTest program whose tests CTest lists one by one.
# Tests run with the build folder as working directory, so fixtures find bin/ and lib/.
function(kelvor_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE kelvor_options ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    KELVOR_SOURCE_DIR="${CMAKE_SOURCE_DIR}" KELVOR_BINARY_DIR="${CMAKE_BINARY_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT SDL_VIDEODRIVER=dummy ENVIRONMENT_MODIFICATION SDL_AUDIODRIVER=set:dummy)
endfunction()
