# Checked builds, each in a build folder of its own (see test.sh):
#   MORVESSA_SANITIZE  every target with AddressSanitizer (leaks included) and
#                      UndefinedBehaviorSanitizer; the first finding ends the program.
#   MORVESSA_FUZZ      the same, plus libFuzzer's coverage hooks, and the fuzz
#                      targets of tests/fuzz. Needs clang (CMAKE_CXX_COMPILER=clang++).
option(MORVESSA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(MORVESSA_FUZZ "Build the libFuzzer targets with clang" OFF)

set(MORVESSA_SANITIZER_FLAGS
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)

if(MORVESSA_SANITIZE OR MORVESSA_FUZZ)
  add_compile_options(${MORVESSA_SANITIZER_FLAGS})
  add_link_options(${MORVESSA_SANITIZER_FLAGS})
endif()

if(MORVESSA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "MORVESSA_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Coverage feedback from the code under test too, not only from the fuzz target.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
