#!/usr/bin/env bash
# The game in a real X window: starts Wrenfield under Xvfb, checks that the title screen is
# drawn, presses SPACE through the X server, checks that the play screen is drawn and differs,
# checks that no CPU-side OpenGL was loaded for it, then closes the window as a window manager
# would and expects exit code 0.
# Usage: window_test.sh PATH-TO-Wrenfield PATH-TO-window_close
set -uo pipefail

game=$1
closer=$2
. "$(dirname "$0")/xvfb.sh"

start_game "$(dirname "$game")"
wait_window Wrenfield

wait_title

window=$(find_window Wrenfield)
[ -n "$window" ] || fail "the game's window went away"
press_space "$window"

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

window=$(find_window Wrenfield)
[ -n "$window" ] || fail "the game's window went away"
"$closer" "$window" || fail "could not ask the window to close"
wait_exit "its window was closed"
[ "$code" -eq 0 ] || fail "the game exited with code $code after its window was closed"
echo "window closed, exit code 0"
