#!/usr/bin/env bash
# Runs the engine's frame benchmark and the reference programs (../shared/bench) side by side,
# interleaved, ROUNDS times, under one Xvfb, and prints the medians and our/reference ratios.
# Also measures the engine's own CPU per sprite (nyx_sprites_bench, when built) and the game:
# start to first presented frame, the CPU its idle title screen takes
# (CPU seconds per wall second over IDLE_SECONDS), and a match's frame rate and CPU (SPACE
# twice through the X server, then MATCH_SECONDS of play with the crowd, frames counted at
# each present).
#
#   bench/compare.sh [BUILD_DIR]          (default: build)
#   env ROUNDS (3), SIZES ("1000 5000 20000"), FRAMES (60), IDLE_SECONDS (5), MATCH_SECONDS (10),
#       REF_DIR
# Needs Xvfb, a C++ compiler and SDL2's development files; LÖVE (Debian package "love") for the
# reference rows (skipped with a note when missing). Measurements only: nothing is asserted.
# Under Xvfb the game itself draws with the software renderer (OpenGL there runs on the CPU);
# the OpenGL rows show the same workload through llvmpipe, as the reference draws it. The raw
# OpenGL rows (bench/raw/gl_floor.cpp, no engine) show what OpenGL itself allows: the fastest
# pipeline with the reference's pixels (straight alpha blending, or clear texels discarded),
# and one with blending off (other pixels; filling alone).
set -u
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build}
[[ $BUILD = /* ]] || BUILD=$ROOT/$BUILD
BIN=$BUILD/bin
ROUNDS=${ROUNDS:-3}
SIZES=${SIZES:-"1000 5000 20000"}
FRAMES=${FRAMES:-60}
IDLE_SECONDS=${IDLE_SECONDS:-5}
MATCH_SECONDS=${MATCH_SECONDS:-10}
REF_DIR=${REF_DIR:-$ROOT/../shared/bench}
export FRAMES

for tool in "$BIN/nyx_frame_bench" "$BIN/Wrenfield"; do
    [[ -x $tool ]] || { echo "compare.sh: $tool is missing (build with -DNYX_BENCH=ON)" >&2; exit 1; }
done

WORK=$(mktemp -d)
XVFB_PID=
cleanup() {
    [[ -n $XVFB_PID ]] && kill "$XVFB_PID" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

# One server for every run; -displayfd picks a free display number.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$WORK/display" 2>/dev/null &
XVFB_PID=$!
for _ in $(seq 50); do [[ -s $WORK/display ]] && break; sleep 0.1; done
[[ -s $WORK/display ]] || { echo "compare.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(cat "$WORK/display")
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

gcc -O2 -shared -fPIC "$ROOT/bench/first_frame_shim.c" -o "$WORK/shim.so" -ldl || exit 1
HAVE_GEO=0
if [[ -f $REF_DIR/sdl-geometry.cpp ]] &&
    g++ -O2 "$REF_DIR/sdl-geometry.cpp" -o "$WORK/geo" $(sdl2-config --cflags --libs) 2>/dev/null; then
    HAVE_GEO=1
fi
# Raw OpenGL with no engine, to show what OpenGL itself allows here (its floor).
HAVE_FLOOR=0
if g++ -O2 "$ROOT/bench/raw/gl_floor.cpp" -o "$WORK/gl_floor" $(sdl2-config --cflags --libs) -lGL 2>/dev/null; then
    HAVE_FLOOR=1
fi
HAVE_LOVE=0
if command -v love >/dev/null && [[ -d $REF_DIR/love-sprites ]]; then HAVE_LOVE=1; fi
[[ $HAVE_LOVE = 1 ]] || echo "note: LÖVE or $REF_DIR/love-sprites missing: reference rows skipped"

RESULTS=$WORK/results   # lines: "<measure> <value>"
record() { [[ -n $2 ]] && echo "$1 $2" >>"$RESULTS"; }
median_of() { awk -v m="$1" '$1 == m { print $2 }' "$RESULTS" | sort -g |
    awk '{ v[NR] = $1 } END { if (NR) print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p" | head -1; }

ours() {  # n size scale driver
    "$BIN/nyx_frame_bench" "$1" "$2" "$3" "$4" 2>/dev/null | field median
}
love_ref() {  # n size scale
    N=$1 SIZE=$2 SCALE=$3 timeout 300 love "$REF_DIR/love-sprites" 2>/dev/null | field median
}
floor_ref() {  # n mode
    timeout 300 "$WORK/gl_floor" "$1" 32 2.667 "$2" 2>/dev/null | field median
}
# The fastest of the raw OpenGL pipelines that give the reference's pixels.
floor_same() {  # n
    { floor_ref "$1" blend; floor_ref "$1" discard; } | sort -g | head -1
}
geo_ref() {  # n driver
    timeout 300 "$WORK/geo" "$1" "$2" 2>/dev/null | sed -n 's/.* \([0-9.]*\) ms\/frame.*/\1/p'
}
# The engine's own CPU per sprite and frame (ns; update plus tile records, no drawing), from
# nyx_sprites_bench: "<still> <animated>" at 20 000 sprites.
engine_cpu() {
    [[ -x $BIN/nyx_sprites_bench ]] || return
    "$BIN/nyx_sprites_bench" --benchmark_filter='EngineCpu(Still)?/20000$' --benchmark_min_time=0.5 2>/dev/null |
        awk '/median_per_sprite_ns=/ { match($0, /median_per_sprite_ns=[0-9.]+/)
                                       v[/Still/ ? 1 : 2] = substr($0, RSTART + 21, RLENGTH - 21) }
             END { print v[1], v[2] }'
}
# Start to first presented frame (ms) of a command, through the preloaded shim.
first_frame() {
    local start end
    start=$(date +%s%N)
    end=$(FIRST_FRAME_EXIT=1 LD_PRELOAD=$WORK/shim.so timeout 60 "$@" 2>&1 >/dev/null | field firstframe_ns)
    [[ -n $end ]] && awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", (b - a) / 1e6 }'
}
# CPU seconds per wall second of the game left on its title screen.
idle_cpu() {
    "$BIN/Wrenfield" >/dev/null 2>&1 &
    local pid=$! tick a b
    tick=$(getconf CLK_TCK)
    sleep 1
    a=$(awk '{ print $14 + $15 }' "/proc/$pid/stat" 2>/dev/null)
    sleep "$IDLE_SECONDS"
    b=$(awk '{ print $14 + $15 }' "/proc/$pid/stat" 2>/dev/null)
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    [[ -n $a && -n $b ]] && awk -v a="$a" -v b="$b" -v t="$tick" -v s="$IDLE_SECONDS" \
        'BEGIN { printf "%.3f", (b - a) / t / s }'
}

# A match: "<frames per second> <CPU cores>" over MATCH_SECONDS, from the presents' times.
match_fps() {
    local log=$WORK/match.log pid tick a b n0
    FRAME_TIMES=1 LD_PRELOAD=$WORK/shim.so "$BIN/Wrenfield" >/dev/null 2>"$log" &
    pid=$!
    tick=$(getconf CLK_TCK)
    sleep 3; xdotool key space; sleep 2; xdotool key space; sleep 3
    n0=$(grep -c present_ns "$log")
    a=$(awk '{ print $14 + $15 }' "/proc/$pid/stat" 2>/dev/null)
    sleep "$MATCH_SECONDS"
    b=$(awk '{ print $14 + $15 }' "/proc/$pid/stat" 2>/dev/null)
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    [[ -n $a && -n $b ]] || return
    sed -n 's/^present_ns=//p' "$log" | tail -n +"$((n0 + 1))" |
        awk -v a="$a" -v b="$b" -v t="$tick" -v s="$MATCH_SECONDS" \
            'NR == 1 { first = $1 } { last = $1; n = NR }
             END { if (n > 1) printf "%.1f %.3f", (n - 1) / ((last - first) / 1e9), (b - a) / t / s }'
}

echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg), display $DISPLAY, $(date -u '+%F %R UTC')"
for round in $(seq "$ROUNDS"); do
    echo "round $round/$ROUNDS ..."
    for n in $SIZES; do
        record "ours_gl_$n" "$(ours "$n" 32 2.667 opengl)"
        [[ $HAVE_LOVE = 1 ]] && record "love_$n" "$(love_ref "$n" 32 2.667)"
        record "ours_sw_$n" "$(ours "$n" 32 2.667 software)"
        [[ $HAVE_GEO = 1 ]] && record "geo_gl_$n" "$(geo_ref "$n" opengl)"
        if [[ $HAVE_FLOOR = 1 ]]; then
            record "floor_same_$n" "$(floor_same "$n")"
            record "floor_opaque_$n" "$(floor_ref "$n" opaque)"
        fi
    done
    record "ours_gl_setup" "$(ours 100000 8 1 opengl)"
    record "ours_sw_setup" "$(ours 100000 8 1 software)"
    [[ $HAVE_LOVE = 1 ]] && record "love_setup" "$(love_ref 100000 8 1)"
    read -r still animated <<<"$(engine_cpu)"
    record "engine_cpu_still" "${still:-}"
    record "engine_cpu_animated" "${animated:-}"
    record "game_first_frame" "$(first_frame "$BIN/Wrenfield")"
    [[ $HAVE_LOVE = 1 ]] && record "love_first_frame" "$(N=1000 first_frame love "$REF_DIR/love-sprites")"
    record "game_idle_cpu" "$(idle_cpu)"
    if command -v xdotool >/dev/null; then
        read -r fps cores <<<"$(match_fps)"
        record "game_match_fps" "${fps:-}"
        record "game_match_cpu" "${cores:-}"
    fi
done

ratio() { [[ -n $1 && -n $2 ]] && awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b }'; }
row() {  # label ours reference unit
    local a b
    a=$(median_of "$2")
    b=$(median_of "$3")
    printf '%-44s %10s %10s %8s\n' "$1" "${a:--}" "${b:--}" "$(ratio "$a" "$b")"
}
echo
printf '%-44s %10s %10s %8s\n' "median over $ROUNDS rounds (ms per frame)" ours reference ratio
for n in $SIZES; do
    row "$n sprites 32x32 x2.667, OpenGL vs LÖVE" "ours_gl_$n" "love_$n"
    row "$n sprites, software vs LÖVE" "ours_sw_$n" "love_$n"
    row "$n sprites, OpenGL vs bare SDL geometry" "ours_gl_$n" "geo_gl_$n"
    row "$n sprites, raw GL, same pixels vs LÖVE" "floor_same_$n" "love_$n"
    row "$n sprites, raw GL, unblended vs LÖVE" "floor_opaque_$n" "love_$n"
done
row "setup-bound 100000 8x8 x1, OpenGL vs LÖVE" ours_gl_setup love_setup
row "setup-bound, software vs LÖVE" ours_sw_setup love_setup
row "start to first presented frame (ms)" game_first_frame love_first_frame
printf '%-44s %10s\n' "engine CPU per sprite, 20000 still (ns)" "$(median_of engine_cpu_still)"
printf '%-44s %10s\n' "engine CPU per sprite, 20000 animated (ns)" "$(median_of engine_cpu_animated)"
printf '%-44s %10s\n' "idle title screen (cores)" "$(median_of game_idle_cpu)"
printf '%-44s %10s\n' "match, frames per second" "$(median_of game_match_fps)"
printf '%-44s %10s\n' "match (cores)" "$(median_of game_match_cpu)"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
