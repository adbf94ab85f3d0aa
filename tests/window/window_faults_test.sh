#!/usr/bin/env bash
# The game in a real X window under Xvfb, off the happy path. SCENARIO is one of:
#   startup-error      a truncated limb sheet: the error, captioned "Error" and naming the file
#                      as damaged, is shown (in a message box or the game's own window) until
#                      the window is closed as a window manager would; exit code 1
#   error-after-title  a limb sheet too small for its frames passes the start-up check, so the
#                      title works and starting a match fails: the error is shown as above,
#                      until a key is pressed; exit code 1
#   destroyed          the game's window is destroyed by another program while a match runs:
#                      the game ends as if it were closed, exit code 0, no X error
# Usage: window_faults_test.sh SCENARIO PATH-TO-Wrenfield PATH-TO-window_close
set -uo pipefail

scenario=$1
game=$2
closer=$3
. "$(dirname "$0")/xvfb.sh"

# A copy of the game and its assets, to be damaged.
install=$work/install
mkdir -p "$install"
bin=$(dirname "$game")
cp -r "$game" "$bin/manifest" "$bin/assets" "$install/" || fail "cannot copy the game"
sheet=$install/assets/images/legAnimationsHD.png

# Waits for the error, captioned "Error", to be shown and checks its capture: the window (a
# message box, or the game's own page) is drawn, not left black.
expect_error_shown() {
    wait_window Error
    sleep 1
    import -window "$window" "$work/error.png" 2>/dev/null
    awk -v b="$(brightness error)" 'BEGIN { exit !(b > 0.5) }' ||
        fail "the error's window is not drawn (brightness $(brightness error))"
    kill -0 "$game_pid" 2>/dev/null || fail "the game did not wait while showing the error"
    echo "error shown, brightness $(brightness error)"
}

expect_log() {
    grep -qF "$1" "$work/game.log" || fail "the game's output does not say: $1"
}

case $scenario in
startup-error)
    head -c 2000 "$sheet" >"$work/cut.png" && mv "$work/cut.png" "$sheet"
    start_game "$install"
    expect_error_shown
    "$closer" "$window" || fail "could not ask the error's window to close"
    wait_exit "the error's window was closed"
    [ "$code" -eq 1 ] || fail "exit code $code after the error, not 1"
    expect_log 'The asset "assets/images/legAnimationsHD.png" is damaged'
    ;;
error-after-title)
    convert -size 4x3 xc:red "png:$sheet" || fail "cannot write the small sheet"
    start_game "$install"
    wait_window Wrenfield
    wait_title
    press_space "$window"
    expect_error_shown
    xdotool windowfocus "$window" 2>/dev/null
    xdotool key Return
    wait_exit "a key was pressed on the error"
    [ "$code" -eq 1 ] || fail "exit code $code after the error, not 1"
    expect_log 'assets/images/legAnimationsHD.png is too small for its frames'
    ;;
destroyed)
    start_game "$install"
    wait_window Wrenfield
    wait_title
    press_space "$window"
    sleep 3
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended after SPACE"
    wait_window Wrenfield
    xdotool windowclose "$window" || fail "could not destroy the window"
    wait_exit "its window was destroyed"
    [ "$code" -eq 0 ] || fail "exit code $code after the window was destroyed, not 0"
    if grep -q "X Error" "$work/game.log"; then fail "the game reported an X error"; fi
    ;;
*)
    fail "unknown scenario $scenario"
    ;;
esac
echo "$scenario: exit code $code"
