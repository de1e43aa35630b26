# libFuzzer targets (tests/fuzz): clang only. Every object is built with the fuzzer's
# coverage hooks; only the targets link the fuzzer's own main.
option(VELMORA_FUZZ "Build the libFuzzer targets in tests/fuzz (needs clang)" OFF)
if(VELMORA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VELMORA_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
