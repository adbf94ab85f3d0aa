#!/usr/bin/env bash
# The game in a real X window: starts Wrenfield under Xvfb, checks that the title screen is
# drawn, presses SPACE through the X server, checks that the play screen is drawn and differs,
# checks that no CPU-side OpenGL was loaded for it, then closes the window as a window manager
# would and expects exit code 0.
# Usage: window_test.sh PATH-TO-Wrenfield PATH-TO-window_close
set -uo pipefail

game=$1
closer=$2
work=$(mktemp -d)
xvfb_pid=""
game_pid=""

cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    for f in "$work"/*.png; do [ -e "$f" ] && echo "  capture kept: $f"; done
    trap - EXIT
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    echo "--- game output"; cat "$work/game.log" 2>/dev/null | tail -20
    exit 1
}

for tool in Xvfb xdotool import identify compare; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/deps.sh installs it)"
done

# The server picks a display number no other uses and writes it to fd 3 once it listens
# (choosing one here raced with other servers starting at the same moment).
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
display=":$(head -1 "$work/display")"
export DISPLAY=$display
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
xdotool getdisplaygeometry >/dev/null 2>&1 || fail "Xvfb did not answer on $display"
kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb ended on $display"

# ctest runs everything on the offscreen driver; this game gets the real X server. Under the
# sanitizers its leaks are checked too (no OpenGL driver is loaded here to report its own).
(cd "$(dirname "$game")" && SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy exec "$game") >"$work/game.log" 2>&1 &
game_pid=$!

# The game's shown window (SDL may replace its first window while it sets up the renderer).
find_window() { xdotool search --onlyvisible --name '^Wrenfield$' 2>/dev/null | tail -1; }
window=""
for _ in $(seq 300); do
    window=$(find_window)
    [ -n "$window" ] && break
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its window appeared"
    sleep 0.1
done
[ -n "$window" ] || fail "no window titled Wrenfield"

capture() { import -window root "$work/$1.png" 2>/dev/null; }
# Mean brightness, 0 (black) to 1.
brightness() { identify -format '%[fx:mean]' "$work/$1.png" 2>/dev/null || echo 0; }
# Share of pixels that differ by more than a little.
difference() {
    local ae
    ae=$(compare -metric AE -fuzz 5% "$work/$1.png" "$work/$2.png" null: 2>&1 >/dev/null)
    awk -v ae="${ae%% *}" 'BEGIN { printf "%.4f", ae / (1920 * 1080) }'
}
lit() { awk -v b="$1" 'BEGIN { exit !(b > 0.03) }'; }

# The title screen: wait until something is drawn.
drawn=""
for _ in $(seq 120); do
    capture title
    if lit "$(brightness title)"; then drawn=yes; break; fi
    sleep 0.5
done
[ -n "$drawn" ] || fail "the title screen stayed black"
sleep 1
capture title
echo "title screen drawn, brightness $(brightness title)"

# SPACE, through the X server, to the focused game window.
window=$(find_window)
[ -n "$window" ] || fail "the game's window went away"
xdotool windowfocus "$window" 2>/dev/null
xdotool keydown space
sleep 0.2
xdotool keyup space

# One second later the match starts; wait until the screen has changed a lot.
changed=""
for _ in $(seq 120); do
    sleep 0.5
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended after SPACE"
    capture play
    share=$(difference title play)
    if lit "$(brightness play)" && awk -v s="$share" 'BEGIN { exit !(s > 0.25) }'; then changed=yes; break; fi
done
[ -n "$changed" ] || fail "the play screen never appeared (last difference $share)"
echo "play screen drawn, brightness $(brightness play), $share of the pixels differ from the title"

kill -0 "$game_pid" 2>/dev/null || fail "the game is not running"

# Xvfb reaches no GPU: OpenGL there runs on the CPU at several times the cost of the game's
# software renderer, so the game must not have loaded it.
if grep -qE 'swrast_dri|libGLX_mesa|libEGL_mesa' "/proc/$game_pid/maps" 2>/dev/null; then
    fail "the game draws through OpenGL on the CPU instead of its software renderer"
fi
echo "drawn by the software renderer, no OpenGL loaded"

window=$(find_window)
[ -n "$window" ] || fail "the game's window went away"
"$closer" "$window" || fail "could not ask the window to close"
code=""
for _ in $(seq 200); do
    if ! kill -0 "$game_pid" 2>/dev/null; then wait "$game_pid"; code=$?; break; fi
    sleep 0.1
done
[ -n "$code" ] || fail "the game did not exit after its window was closed"
game_pid=""
[ "$code" -eq 0 ] || fail "the game exited with code $code after its window was closed"
echo "window closed, exit code 0"
