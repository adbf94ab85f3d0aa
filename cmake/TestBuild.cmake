# Build speed of the test builds. Most of a translation unit's front-end time goes into the
# standard library and GoogleTest, which every source includes: they are parsed once per target
# into a precompiled header instead. Only system headers go in, so a header of ours never has to
# be rebuilt into them and a missing include of ours still shows without them (NYX_PCH=OFF).
# Off by default under ccache, which cannot cache a unit that reads a precompiled header.
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(nyx_pch_default OFF)
else()
  set(nyx_pch_default ON)
endif()
option(NYX_PCH "Precompile the standard library and GoogleTest headers" ${nyx_pch_default})

set(NYX_PCH_STD <algorithm> <cmath> <cstdint> <functional> <map> <memory> <optional> <string>
                <utility> <vector>)

# The engine's libraries: one header for kit (it sees SDL's flags), one shared by nyx and the game.
function(nyx_precompile_libraries)
  if(NOT NYX_PCH)
    return()
  endif()
  target_precompile_headers(kit PRIVATE ${NYX_PCH_STD})
  target_precompile_headers(nyx PRIVATE ${NYX_PCH_STD})
  target_precompile_headers(wrenfield_game REUSE_FROM nyx)
endfunction()

# The test programs share one header: GoogleTest and the standard library. The first program
# builds it, the others reuse it.
function(nyx_precompile_tests first)
  if(NOT NYX_PCH)
    return()
  endif()
  target_precompile_headers(${first} PRIVATE <gtest/gtest.h> ${NYX_PCH_STD} <filesystem>)
  foreach(t ${ARGN})
    if(NOT t STREQUAL first)
      target_precompile_headers(${t} REUSE_FROM ${first})
    endif()
  endforeach()
endfunction()

# Test programs start once per shard, or once per test with NYX_TEST_PER_PROCESS. Linked
# position-dependent, a test program needs no start-up relocations: under the sanitizers
# nyx_tests otherwise applies 3.5 million of them, 0.7 s of CPU per start.
function(nyx_link_fixed_position)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    foreach(t ${ARGN})
      target_link_options(${t} PRIVATE -no-pie)
    endforeach()
  endif()
endfunction()

# A test program runs as a few shards, each a process running its share of the tests: starting
# a sanitized program costs more than most of its tests, so a process per test spent most of the
# run starting up. Shards keep the parallel run balanced; the game's tests are the slow ones.
function(nyx_add_test_shards program cost)
  set(shards 1)
  if(program STREQUAL "game_tests")
    set(shards 8)
  elseif(program STREQUAL "nyx_tests")
    set(shards 4)
  elseif(program STREQUAL "kit_tests")
    set(shards 2)
  endif()
  math(EXPR last "${shards} - 1")
  foreach(i RANGE ${last})
    set(test "${program}.shard${i}")
    add_test(NAME ${test} COMMAND ${program} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    set_tests_properties(${test} PROPERTIES COST ${cost}
      ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${i}")
  endforeach()
endfunction()
