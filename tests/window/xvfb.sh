# Shared by the window tests: a scratch folder, a private Xvfb, captures of its screen and the
# game's end. Sourced; expects `set -uo pipefail` and sets DISPLAY.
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
# (choosing one here raced with other servers starting at the same moment). It must not reset
# when its last client leaves (-noreset): every xdotool call is a client, and one connecting
# while the server resets after another is refused (a game then finds "x11 not available").
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
display=":$(head -1 "$work/display")"
export DISPLAY=$display
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
xdotool getdisplaygeometry >/dev/null 2>&1 || fail "Xvfb did not answer on $display: $(tail -3 "$work/xvfb.log")"
kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb ended on $display"

# Starts the game found in folder $1 on the real X server, its output in game.log; further
# arguments are VAR=VALUE settings for its environment. ctest runs everything else on the
# offscreen driver. Under the sanitizers its leaks are checked too (no OpenGL driver is loaded
# here to report its own).
start_game() {
    (cd "$1" && exec env "${@:2}" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ./Wrenfield) >"$work/game.log" 2>&1 &
    game_pid=$!
}

# Sets window to the id of the shown window titled exactly $1, waited for; fails if the game
# ends first. (SDL may replace its first window while it sets up the renderer: the last counts.)
find_window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -1; }
wait_window() {
    window=""
    for _ in $(seq 300); do
        window=$(find_window "$1")
        [ -n "$window" ] && return
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended before a window titled $1 appeared"
        sleep 0.1
    done
    fail "no window titled $1"
}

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

# Waits until the title screen is drawn (captured as title.png).
wait_title() {
    local drawn=""
    for _ in $(seq 120); do
        capture title
        if lit "$(brightness title)"; then drawn=yes; break; fi
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended on its title screen"
        sleep 0.5
    done
    [ -n "$drawn" ] || fail "the title screen stayed black"
    sleep 1
    capture title
    echo "title screen drawn, brightness $(brightness title)"
}

# SPACE, through the X server, to the focused window $1; the title screen starts a match.
press_space() {
    xdotool windowfocus "$1" 2>/dev/null
    xdotool keydown space
    sleep 0.2
    xdotool keyup space
}

# Sets code to the game's exit code once it has ended, waited for up to 20 seconds; fails if
# it goes on after $1.
wait_exit() {
    code=""
    for _ in $(seq 200); do
        if ! kill -0 "$game_pid" 2>/dev/null; then
            wait "$game_pid"
            code=$?
            game_pid=""
            return
        fi
        sleep 0.1
    done
    fail "the game did not exit after $1"
}
