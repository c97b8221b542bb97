# A console that is the program's alone, as Explorer makes for a double-click
# (and Wine for a program started from a terminal): after the run, one line
# under the display asks for a key, and the window stays until one comes; the
# exit status is the run's. From a console that was there before (the
# program that the other tests run is started so) the run ends at once.
. "$(dirname "$0")/../run_lib.sh"

exe=$(dirname "$ZD_PROGRAM")/zerodiag.exe
prompt="Press any key to close this window."
example() { cp "$ZD_HERE/../../examples/null1.dat" "$1/"; }
missing() { :; }
declare -A above
above[worked]=$(head -n 13 "$ZD_HERE/expected/worked_example_80x25.txt")
above[message]="Runtime error 002 at 0000:0010."

# Until the pane shows LINE; false when it never does.
shows() {
  local waited=0
  until zd_screen | grep -qxF -- "$1"; do
    sleep 0.05
    waited=$((waited + 1))
    [ "$waited" -lt 400 ] || return 1
  done
}

# null1.dat | exit status | the screen above the line | key
while IFS='|' read -r fixture status screen key; do
  screen=${above[$screen]}
  run="$fixture, closed by $key"
  folder=$(zd_folder)
  "$fixture" "$folder"
  zd_launch 80 25 "$folder" tty "$ZD_WINE_RUN" --terminal "$exe"
  shows "$prompt" || { zd_fail "$run: no line asks for a key: $(zd_screen)"; continue; }
  sleep 0.3
  [ -e "$ZD_RUN/done" ] && zd_fail "$run: the run ended without a key"
  zd_expect "$run: the screen" "$(printf '%s\n%s' "$screen" "$prompt")" "$(zd_screen)"
  zd_keys "$key"
  zd_wait || continue
  zd_expect "$run: exit status" "$status" "$(zd_status)"
done <<'TABLE'
example|0|worked|x
example|0|worked|C-c
missing|2|message|Enter
TABLE

# From a console that was there before: no line, no wait.
folder=$(zd_folder)
example "$folder"
zd_launch 80 25 "$folder" tty
zd_wait || true
zd_expect "from a shell's console: the screen" "${above[worked]}" "$(zd_screen)"
zd_expect "from a shell's console: exit status" 0 "$(zd_status)"
zd_finish
