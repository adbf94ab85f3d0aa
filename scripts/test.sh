#!/usr/bin/env bash
# Builds everything and runs every test: once optimised, once under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
jobs=$(nproc)
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# Line tables only (-g1): backtraces keep their files and lines, and the builds no longer spend
# a fifth of their time writing variable and type information no test reads.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNYX_SANITIZE=ON -DNYX_BENCH=OFF \
  "-DCMAKE_CXX_FLAGS_DEBUG=-g1" "-DCMAKE_C_FLAGS_DEBUG=-g1" >/dev/null
cmake --build build-asan -j "$jobs"
# The optimised run has timed every test: the slowest start first here too.
cost=Testing/Temporary/CTestCostData.txt
if [ -f "build/$cost" ] && [ ! -f "build-asan/$cost" ]; then
  mkdir -p "build-asan/${cost%/*}" && cp "build/$cost" "build-asan/$cost"
fi
# Leaks are errors; only the system libraries SDL's drivers load are let off (tests/lsan.supp).
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"
echo "All tests passed."
