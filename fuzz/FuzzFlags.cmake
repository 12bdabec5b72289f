# Turned on only in the clang build folder that scripts/fuzz configures: every library of the tree
# is built with the fuzzer's coverage hooks and the address and undefined-behaviour checks, so a
# reader's fault stops the run at the byte that caused it.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "KELVOR_FUZZ needs clang (CC=clang-14 CXX=clang++-14)")
endif()
set(KELVOR_FUZZ_CHECKS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
target_compile_options(kelvor_options INTERFACE -fsanitize=fuzzer-no-link ${KELVOR_FUZZ_CHECKS})
target_link_options(kelvor_options INTERFACE ${KELVOR_FUZZ_CHECKS})
