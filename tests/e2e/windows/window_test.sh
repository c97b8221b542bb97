# A console that is the program's alone and shows a window of its own, as
# Explorer makes for a double-click (and Wine's wineconsole, here on an X
# server of the test's own): after the run, one line under the display asks
# for a key, and the window stays until one comes; the exit status is the
# run's. A console with no window of its own (Wine's on a terminal, as
# `wine zerodiag.exe` gives, in the prefix as Wine first makes it) and one
# that was there before (the program that the other tests run is started so)
# are left at once.
. "$(dirname "$0")/../run_lib.sh"

exe=$(dirname "$ZD_PROGRAM")/zerodiag.exe
prompt="Press any key to close this window."
example() { cp "$ZD_HERE/../../examples/null1.dat" "$1/"; }
missing() { :; }
declare -A above
above[worked]=$(head -n 13 "$ZD_HERE/expected/worked_example_80x25.txt")
above[message]="Runtime error 002 at 0000:0010."

# Wine on a terminal, the console the program's alone: no line, no wait.
# null1.dat | exit status | the screen
while IFS='|' read -r fixture status screen; do
  run="$fixture, Wine's console on a terminal"
  folder=$(zd_folder)
  "$fixture" "$folder"
  zd_launch 80 25 "$folder" tty "$ZD_WINE_RUN" --terminal "$exe"
  zd_wait || continue
  zd_expect "$run: the screen" "${above[$screen]}" "$(zd_screen)"
  zd_expect "$run: exit status" "$status" "$(zd_status)"
done <<'TABLE'
example|0|worked
missing|2|message
TABLE

# From a console that was there before: no line, no wait.
folder=$(zd_folder)
example "$folder"
zd_launch 80 25 "$folder" tty
zd_wait || true
zd_expect "from a shell's console: the screen" "${above[worked]}" "$(zd_screen)"
zd_expect "from a shell's console: exit status" 0 "$(zd_status)"
zd_stop

# A window of its own, as in_a_window starts the program, on an X server that
# Xvfb keeps for this test, in a Wine prefix of the test's own: a Wine server
# that others started without an X server (tools/test keeps one up for all
# the tests) makes a new console's window but never shows it.
xvfb=
export WINEPREFIX=$ZD_WORK/wine-prefix
stop_xvfb() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  [ -d "$WINEPREFIX" ] && /usr/lib/wine/wineserver64 -k 2>/dev/null
}
trap 'stop_xvfb; zd_cleanup' EXIT
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$ZD_WORK/display" 2>"$ZD_WORK/xvfb.log" &
xvfb=$!
for ((tries = 0; tries < 200; tries++)); do
  [ -s "$ZD_WORK/display" ] && break
  sleep 0.05
done
[ -s "$ZD_WORK/display" ] || { cat "$ZD_WORK/xvfb.log" >&2; zd_fail "Xvfb did not start"; zd_finish; }
export DISPLAY=:$(cat "$ZD_WORK/display")
"$ZD_WINE_RUN" --terminal wineboot --init </dev/null >/dev/null 2>&1

# The window of the run as console_of shows it. Each run's program has a
# name of its own, as the other tests' runs share the Wine prefix.
window() { "$ZD_WINE_RUN" "$ZD_CONSOLE_OF" "$name" "$@" </dev/null 2>/dev/null; }
# Until the run's own process here sleeps, its CPU time the same over a
# moment, at the line: a console looked at before the run asks whose it is
# would have the look among its processes, as a shell's has the shell. Then
# until the window holds LINE; false when it never does.
shows() {
  local waited=0 pid
  until pid=$(pgrep -f -- "^Z:$folder/$name") && zd_asleep "$pid" 0.3; do
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -lt 100 ] || return 1
  done
  waited=0
  until window | grep -qxF -- "$1"; do
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -lt 100 ] || return 1
  done
}
# Until the run has ended and in_a_window wrote its exit status.
ended() {
  local waited=0
  until [ -s "$folder/status" ]; do
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -lt 100 ] || return 1
  done
}

# null1.dat | exit status | the screen above the line | key
while IFS='|' read -r fixture status screen key; do
  run="$fixture, a window of its own, closed by $key"
  folder=$(zd_folder)
  "$fixture" "$folder"
  name=zerodiag-$(basename "$folder").exe
  cp "$exe" "$folder/$name"
  # On a desktop of its own, on this X server: the prefix's own desktop may
  # have been made by a run with no X server to show it on.
  (cd "$folder" && exec "$ZD_WINE_RUN" --terminal explorer "/desktop=${name%.exe},800x600" \
    "Z:$ZD_IN_A_WINDOW" "Z:$folder/status" "Z:$folder/$name" </dev/null >"$folder/wine.log" 2>&1) &
  desktop=$!
  if ! shows "$prompt"; then
    zd_fail "$run: no line asks for a key: $(window) $(tail -n 5 "$folder/wine.log")"
  else
    sleep 0.3
    [ -e "$folder/status" ] && zd_fail "$run: the run ended without a key"
    # Wine's console in a window of its own shows the sequences that open the
    # display as text, before the first row's own (a console of Windows takes them).
    shown=$(window)
    expected=$(printf '%s\n%s' "${above[$screen]}" "$prompt")
    [[ $(head -n 1 <<<"$shown") == *"$(head -n 1 <<<"$expected")" ]] ||
      zd_fail "$run: the window's first row: $(head -n 1 <<<"$shown")"
    zd_expect "$run: the window below its first row" "$(tail -n +2 <<<"$expected")" \
      "$(tail -n +2 <<<"$shown")"
    window "$key" || zd_fail "$run: the key could not be pressed"
    if ended; then
      zd_expect "$run: exit status" "$status" "$(cat "$folder/status")"
    else
      zd_fail "$run: the key did not close the window"
    fi
  fi
  kill "$desktop" 2>/dev/null
  wait "$desktop"
done <<'TABLE'
example|0|worked|x
example|0|worked|C-c
missing|2|message|Enter
TABLE
zd_finish
