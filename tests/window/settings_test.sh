#!/usr/bin/env bash
# The volume settings outlive a quick end: starts Wrenfield under Xvfb with an empty per-user
# folder, presses MINUS through the X server and ends the game at once (SIGTERM, SIGINT, or
# the window closed as a window manager would), well before the volume tray has hidden. The
# game must exit 0 with the new volume (0.4 from the first run's 0.5) saved.
# Usage: settings_test.sh PATH-TO-Wrenfield PATH-TO-window_close
set -uo pipefail

game=$1
closer=$2
source "$(dirname "$0")/xvfb.sh"

for end in TERM INT close; do
    data="$work/data-$end"
    mkdir -p "$data"
    start_game "$(dirname "$game")" XDG_DATA_HOME="$data"
    wait_window Wrenfield
    sleep 1
    xdotool windowfocus "$window" 2>/dev/null
    xdotool key minus
    # Time for the key to reach a loaded game, still well within the tray's second and more
    # before it saves by itself.
    sleep 0.6
    case $end in
        close) "$closer" "$window" || fail "could not ask the window to close" ;;
        *) kill -"$end" "$game_pid" ;;
    esac
    wait_exit "$end"
    [ "$code" -eq 0 ] || fail "$end: the game exited with code $code"
    file=$(find "$data" -name nyx.json | head -1)
    [ -n "$file" ] || fail "$end: no settings were saved under $data"
    volume=$(grep -o '"volume":[-0-9.eE+]*' "$file" | cut -d: -f2)
    awk -v v="$volume" 'BEGIN { exit !(v > 0.39 && v < 0.41) }' ||
        fail "$end: saved volume is '$volume', not 0.4: $(cat "$file")"
    echo "$end: exit 0, volume $volume saved"
done
