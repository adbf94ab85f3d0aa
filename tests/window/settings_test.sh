#!/usr/bin/env bash
# The volume settings outlive a quick end: starts Wrenfield under Xvfb with an empty per-user
# folder, presses MINUS through the X server and ends the game at once (SIGTERM, SIGINT, or
# the window closed as a window manager would), well before the volume tray has hidden. The
# game must exit 0 with the new volume (0.4 from the first run's 0.5) saved.
# Usage: settings_test.sh PATH-TO-Wrenfield PATH-TO-window_close
set -uo pipefail

game=$1
closer=$2
work=$(mktemp -d)
xvfb_pid=""
game_pid=""

cleanup() {
    [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    echo "--- game output"; cat "$work/game.log" 2>/dev/null | tail -20
    exit 1
}

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/deps.sh installs it)"
done

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -1 "$work/display")"
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
xdotool getdisplaygeometry >/dev/null 2>&1 || fail "Xvfb did not answer on $DISPLAY"

find_window() { xdotool search --onlyvisible --name '^Wrenfield$' 2>/dev/null | tail -1; }

for end in TERM INT close; do
    data="$work/data-$end"
    mkdir -p "$data"
    (cd "$(dirname "$game")" && XDG_DATA_HOME="$data" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy exec "$game") \
        >"$work/game.log" 2>&1 &
    game_pid=$!
    window=""
    for _ in $(seq 300); do
        window=$(find_window)
        [ -n "$window" ] && break
        kill -0 "$game_pid" 2>/dev/null || fail "$end: the game ended before its window appeared"
        sleep 0.1
    done
    [ -n "$window" ] || fail "$end: no window titled Wrenfield"
    sleep 1
    xdotool windowfocus "$window" 2>/dev/null
    xdotool key minus
    # Well within the tray's second and a half; time for the X server to hand the key on.
    sleep 0.2
    case $end in
        close) "$closer" "$window" || fail "could not ask the window to close" ;;
        *) kill -"$end" "$game_pid" ;;
    esac
    code=""
    for _ in $(seq 100); do
        if ! kill -0 "$game_pid" 2>/dev/null; then wait "$game_pid"; code=$?; break; fi
        sleep 0.1
    done
    [ -n "$code" ] || fail "$end: the game did not exit"
    game_pid=""
    [ "$code" -eq 0 ] || fail "$end: the game exited with code $code"
    file=$(find "$data" -name nyx.json | head -1)
    [ -n "$file" ] || fail "$end: no settings were saved under $data"
    volume=$(grep -o '"volume":[-0-9.eE+]*' "$file" | cut -d: -f2)
    awk -v v="$volume" 'BEGIN { exit !(v > 0.39 && v < 0.41) }' ||
        fail "$end: saved volume is '$volume', not 0.4: $(cat "$file")"
    echo "$end: exit 0, volume $volume saved"
done
