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

# Each server takes a display number at random from a wide range. Taking the lowest free one
# (Xvfb -displayfd) reused the number of a server another test was just closing, whose
# going away could remove the new server's socket: "x11 not available" at the game's start.
# A number in use makes Xvfb end at once, and a server that ends or stops answering just after
# it started is replaced: it must answer and still run a moment later.
xvfb_answers() {
    xdotool getdisplaygeometry >/dev/null 2>&1 && sleep 0.2 && kill -0 "$xvfb_pid" 2>/dev/null &&
        xdotool getdisplaygeometry >/dev/null 2>&1
}
for attempt in 1 2 3 4 5; do
    display=":$((100 + RANDOM % 900))"
    export DISPLAY=$display
    Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        kill -0 "$xvfb_pid" 2>/dev/null || break
        xvfb_answers && break 2
        sleep 0.1
    done
    echo "Xvfb on $display (attempt $attempt) did not answer: $(tail -3 "$work/xvfb.log")"
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=""
done
[ -n "$xvfb_pid" ] || fail "Xvfb did not start and answer"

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
