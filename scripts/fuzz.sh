#!/usr/bin/env bash
# Long fuzzing run of one loader (opt-in; the test suite only replays the saved inputs).
# Builds the libFuzzer harnesses with clang in build-fuzz (or $NYX_FUZZ_BUILD) and fuzzes
# for the given seconds from the harness's seeds and regression inputs. New inputs go to
# <build>/corpus/<name>; crashes, hangs and memory blow-ups to <build>/findings/<name>: copy
# each finding into tests/fuzz/<name>/regressions/ once it is mended.
#   scripts/fuzz.sh <png|wav|ttf|manifest|save|atlas|tilemap|bitmapfont|replay> [seconds=300] [libFuzzer options...]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
name=${1:?usage: scripts/fuzz.sh <png|wav|ttf|manifest|save|atlas|tilemap|bitmapfont|replay> [seconds] [options...]}
seconds=${2:-300}
shift $(( $# >= 2 ? 2 : 1 ))
build=${NYX_FUZZ_BUILD:-$root/build-fuzz}
./scripts/deps.sh
# libFuzzer comes with clang's runtime libraries.
if ! command -v clang++ >/dev/null || ! dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null | grep -q "ok installed"; then
  if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
  $SUDO apt-get install -y -qq --no-install-recommends clang libclang-rt-14-dev
fi

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DNYX_FUZZ=ON -DNYX_TESTS=OFF -DNYX_BENCH=OFF >/dev/null
cmake --build "$build" --target "fuzz_$name" -j "${NYX_FUZZ_BUILD_JOBS:-$(nproc)}"

corpus=$build/corpus/$name
findings=$build/findings/$name
mkdir -p "$corpus" "$findings"
inputs=("$corpus" "$root/tests/fuzz/$name/seeds")
[ -d "$root/tests/fuzz/$name/regressions" ] && inputs+=("$root/tests/fuzz/$name/regressions")
# One job at a time: the machine's cores are shared. The job's log is fuzz-0.log in findings.
cd "$findings"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  "$build/bin/fuzz_$name" -jobs=1 -workers=1 -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$findings/" -print_final_stats=1 "$@" "${inputs[@]}"
