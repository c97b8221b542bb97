# Ctrl-C pressed while the run is held: in the open of a FIFO that no one
# writes, in a read that waits for more of the file, and in the middle of the
# first display while the terminal's output is stopped with Ctrl-S. Each time
# the run ends with "^C" and a line end at the cursor, exit status 255, no
# message, nothing on standard output, and the terminal's settings as found.
. "$(dirname "$0")/run_lib.sh"

example=$ZD_HERE/../../examples/null1.dat
feeder=
helpers=()

# Each brings the run, on a FIFO named null1.dat in folder $1, to the moment
# at which the key is pressed.
no_writer() { zd_wait_blocked open; }

part_of_the_file() {
  zd_wait_blocked open || return 1
  exec {feeder}<>"$1/null1.dat"
  printf '0 1 2 3 4\r\n5 6' >&"$feeder"
  zd_wait_blocked read
}

output_stopped() {
  local tty probe tries=0
  zd_wait_blocked open || return 1
  tty=$(tmux -L "$ZD_SOCKET" display-message -p '#{pane_tty}')
  zd_keys C-s
  # Ctrl-S has taken effect once a write to the terminal waits. The probe's
  # bytes (an SGR reset) change nothing on the screen when they get through.
  while :; do
    printf '\033[m' >"$tty" &
    probe=$!
    until zd_blocked "$probe" any || ! kill -0 "$probe" 2>/dev/null; do
      sleep 0.01
    done
    kill -0 "$probe" 2>/dev/null && break
    tries=$((tries + 1))
    [ "$tries" -ge 500 ] && zd_fail "Ctrl-S never stopped the output" && return 1
  done
  helpers+=("$probe")
  cat "$example" >"$1/null1.dat" &
  helpers+=($!)
  zd_wait_blocked "drawn $(wc -c <"$example")"
}

# hold              cursor  screen, lines separated by |
cases="
no_writer           0,1     ^C
part_of_the_file    0,1     ^C
output_stopped      0,2     $ZD_SOURCE_HEADING|^C
"

while read -r hold cursor screen; do
  [ -n "$hold" ] || continue
  folder=$(zd_folder)
  mkfifo "$folder/null1.dat"
  zd_launch 80 25 "$folder" file
  if "$hold" "$folder"; then
    zd_keys C-c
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
