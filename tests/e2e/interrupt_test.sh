# Ctrl-C pressed while the run is held: in the open of a FIFO that no one
# writes, in a read that waits for more of the file, in the middle of the
# first display while the terminal's output is stopped with Ctrl-S, in the
# long read of a file of blanks (Windows has no FIFO), and on a page in a
# null1.dat typed in its terminal (a file that never ends) and in the long
# read of an opened file. Each time the run ends with "^C" and a line end at
# the cursor, exit status 255, no message, nothing on standard output, and
# the terminal's settings as found.
. "$(dirname "$0")/run_lib.sh"

example=$ZD_HERE/../../examples/null1.dat
feeder=
helpers=()

# What null1.dat is in folder $1.
fifo() { mkfifo "$1/null1.dat"; }
blanks() { head -c 200000000 /dev/zero | tr '\0' ' ' >"$1/null1.dat"; }
typed() { ln -s /dev/tty "$1/null1.dat"; }

# Each brings the run, on null1.dat in folder $1, to the moment at which the
# key is pressed.
no_writer() { zd_wait_blocked open; }

part_of_the_file() {
  zd_wait_blocked open || return 1
  exec {feeder}<>"$1/null1.dat"
  printf '0 1 2 3 4\r\n5 6' >&"$feeder"
  zd_wait_blocked read
}

output_stopped() {
  zd_wait_blocked open || return 1
  zd_hold_output || return 1
  helpers+=("$ZD_PROBE")
  cat "$example" >"$1/null1.dat" &
  helpers+=($!)
  zd_wait_blocked "drawn $(wc -c <"$example")"
}

# Until the screen matches the pattern $1; $2 says what failed if it never does.
screen_until() {
  local waited=0
  until [[ "$(zd_screen)" == $1 ]]; do
    sleep 0.02
    waited=$((waited + 1))
    [ "$waited" -lt 1000 ] || { zd_fail "$2" && return 1; }
  done
}

# The run has cleared the stale lines, and reads on. The stale lines must
# be seen first: the pane is blank before they are drawn too, and the key
# pressed then ends the shell that was to draw them.
long_read() {
  screen_until "*stale line 25" "the stale lines were never drawn" &&
    screen_until "" "the screen was never cleared"
}

# The page's Run button, and the key pressed at once: it reaches the run at
# the first moment the run lets the page go on, in its first read.
run_and_press() { zd_keys Run C-c && pressed=1; }
# The typed null1.dat that the page waits for.
typed_line() { zd_wait_blocked "drawn 0"; }

# Under Wine the terminal echoes the key itself before the program's "^C":
# Wine's console leaves the terminal's settings as it finds them.
# hold              null1.dat  hosts    cursor  screen, lines separated by |
cases="
no_writer           fifo       posix    0,1     ^C
part_of_the_file    fifo       posix    0,1     ^C
output_stopped      fifo       posix    0,2     $ZD_SOURCE_HEADING|^C
long_read           blanks     windows  0,1     ^C^C
run_and_press       blanks     web      0,1     ^C
typed_line          typed      web      0,1     ^C
"

while read -r hold file hosts cursor screen; do
  [ -n "$hold" ] && zd_on_host "$hosts" || continue
  folder=$(zd_folder)
  "$file" "$folder"
  ZD_DIRTY=1 zd_launch 80 25 "$folder" file
  pressed=0
  if "$hold" "$folder"; then
    [ "$pressed" = 1 ] || zd_keys C-c
    zd_wait
    zd_expect "$hold: screen" "$(tr '|' '\n' <<<"$screen")" "$(zd_screen)"
    zd_expect "$hold: cursor" "${cursor/,/ }" "$(zd_cursor)"
    zd_expect "$hold: exit status" 255 "$(zd_status)"
    zd_expect "$hold: standard output" "" "$(zd_stdout)"
    zd_expect_clean "$hold"
  fi
  [ -n "$feeder" ] && exec {feeder}>&- && feeder=
  # They are done once the run is; should one hang on, it must not hold up the test.
  [ ${#helpers[@]} -gt 0 ] && kill "${helpers[@]}" 2>/dev/null
  wait
  helpers=()
done <<<"$cases"
zd_finish
