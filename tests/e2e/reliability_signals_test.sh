# Signals while the program waits on null1.dat: a FIFO with no writer (blocked
# in the open), a FIFO whose writer says nothing (blocked in a read), and a
# symlink to /dev/zero (an input that never ends, spun through until Ctrl-C
# stops it with ^C and 255). Every signal whose default action ends the
# process, the real-time ones and the faults included, ends a run blocked in
# the open by that very signal; SIGTERM, SIGHUP and SIGQUIT do so in the other
# two waits too, and while the terminal holds the output (Ctrl-S). In every run
# the terminal's settings were taken while it ran and are back after. One of
# them inherited as ignored (nohup) stays ignored: the run completes when fed.
# Once the stop has put the hooks back, a Ctrl-C no longer counts: with its
# message held up by a full pipe, the run still ends with its code.
. "$(dirname "$0")/run_lib.sh"
. "$(dirname "$0")/reliability_lib.sh"

holder=
cleanup_holder() {
  [ -n "$holder" ] && kill "$holder" 2>/dev/null && wait "$holder" 2>/dev/null
  holder=
}

no_writer() { mkfifo "$1/null1.dat"; }
silent_writer() {
  mkfifo "$1/null1.dat"
  (exec 3>"$1/null1.dat" && sleep 60) &
  holder=$!
}
endless() { ln -s /dev/zero "$1/null1.dat"; }

# start FIXTURE [SIGNAL]: the program in an 80 x 25 pane, waiting on its input
# with its hooks in force; SIGNAL ignored by the shell that starts it.
start() {
  local ignoring=()
  folder=$(zd_folder)
  launch=$(mktemp -d "$ZD_WORK/launch-XXXXXX")
  "$1" "$folder"
  [ $# -gt 1 ] && ignoring=(bash -c 'trap "" "$1"; shift; exec "$@"' zd "$2")
  zd_run 80 25 "$folder" "${ignoring[@]}" perl "$RL_LAUNCHER" "$launch" "$ZD_PROGRAM"
  rl_until 10 "$1: the program started" test -s "$launch/pid" || return 1
  pid=$(cat "$launch/pid")
  rl_until 10 "$1: the program's hooks in force" rl_catches "$pid" 2 || return 1
  if rl_pane_echoes; then zd_fail "$1: echo still on while the program runs"; fi
}

finish() {
  rl_until 10 "$1: the run ended" test -s "$launch/report"
  zd_wait 10
  cleanup_holder
}

# The endless input runs until Ctrl-C, which stops it at once.
if start endless; then
  zd_keys C-c
  finish endless
  zd_expect "endless, Ctrl-C: how it ended" "exit 255" "$(cat "$launch/report")"
  zd_expect "endless, Ctrl-C: the screen" "^C" "$(zd_screen)"
  zd_expect "endless, Ctrl-C: the cursor after ^C and its line end" "0 1" "$(zd_cursor)"
  zd_expect "endless, Ctrl-C: standard output" "" "$(zd_stdout)"
  zd_stty_kept || zd_fail "endless, Ctrl-C: stty -g changed"
fi

ending=(TERM HUP QUIT USR1 USR2 ALRM VTALRM PROF XCPU XFSZ PWR SYS STKFLT IO)
# The real-time signals as the program's C library numbers them. qemu-user
# keeps the first two of the machine's for itself and passes the others on
# renumbered, so a real-time signal sent from here is not the program's.
read -r rtmin rtmax < <(${ZD_REALTIME_SIGNALS:?the command that prints them, which the build gives})
realtime=()
for ((number = rtmin; number <= rtmax; number++)); do
  realtime+=("$(kill -l "$number")")
done
if [ -n "${ZD_EMULATOR:-}" ]; then
  echo "SKIP: the real-time signals: the emulator renumbers them" >&2
  realtime=()
fi
ending+=("${realtime[@]}")
ending+=(SEGV BUS FPE ILL TRAP ABRT)
for signal in "${ending[@]}"; do
  fixtures=(no_writer)
  case $signal in TERM | HUP | QUIT) fixtures+=(silent_writer endless) ;; esac
  for fixture in "${fixtures[@]}"; do
    start "$fixture" || { cleanup_holder; continue; }
    kill -s "$signal" "$pid"
    finish "$fixture"
    zd_expect "$fixture, SIG$signal: how it ended" "signal $(kill -l "$signal")" \
      "$(cat "$launch/report")"
    zd_expect "$fixture, SIG$signal: standard output" "" "$(zd_stdout)"
    zd_stty_kept || zd_fail "$fixture, SIG$signal: stty -g changed"
  done
done

# Inherited as ignored, a signal stays ignored: sent while the run waits, it
# is dropped, and the run completes once fed.
for signal in HUP USR1 "${realtime[1]:-}"; do
  [ -n "$signal" ] || continue
  start no_writer "$signal" || continue
  rl_in_mask "$pid" SigIgn "$(kill -l "$signal")" || zd_fail "ignored SIG$signal: no longer ignored"
  kill -s "$signal" "$pid"
  cat "$RL_EXAMPLE" >"$folder/null1.dat" &  # waits for no reader: the run may be gone
  holder=$!
  finish no_writer
  zd_expect "ignored SIG$signal: how it ended" "exit 0" "$(cat "$launch/report")"
  zd_expect "ignored SIG$signal: the screen" "$(cat "$ZD_HERE/expected/worked_example_80x25.txt")" \
    "$(zd_screen_lines 25)"
  zd_stty_kept || zd_fail "ignored SIG$signal: stty -g changed"
done

# The terminal holds its output (Ctrl-S) while the program draws: an ending
# signal still ends it at once, not after a Ctrl-Q.
for signal in TERM HUP QUIT; do
  start no_writer || continue
  zd_hold_output || continue
  cat "$RL_EXAMPLE" >"$folder/null1.dat"
  rl_until 10 "held output, SIG$signal: the program waits to draw" \
    zd_blocked "$pid" "drawn $(wc -c <"$RL_EXAMPLE")"
  kill -s "$signal" "$pid"
  rl_until 10 "held output, SIG$signal: the run ended" test -s "$launch/report"
  zd_keys C-q
  zd_wait 10
  zd_expect "held output, SIG$signal: how it ended" "signal $(kill -l "$signal")" \
    "$(cat "$launch/report")"
  zd_stty_kept || zd_fail "held output, SIG$signal: stty -g changed"
done

# Once the hooks are put back, the interrupt key has no say any more: the
# message goes out whole and the run ends with its code. A standard output that
# is a full pipe holds the program in the middle of writing the message.
writing_message() { [ "$(rl_state "$1")" = S ] && rl_holds "$1" 2; }
interrupt_arrived() { [ -z "$(rl_state "$1")" ] || rl_pending "$1" 2; }

folder=$(zd_folder)
launch=$(mktemp -d "$ZD_WORK/launch-XXXXXX")
zd_run 80 25 "$folder" perl "$RL_LAUNCHER" "$launch" --stdout-full "$ZD_PROGRAM"
if rl_until 10 "the program started" test -s "$launch/pid"; then
  pid=$(cat "$launch/pid")
  rl_until 10 "the program blocked on its message, hooks put back" writing_message "$pid"
  zd_keys C-c
  rl_until 10 "Ctrl-C reached the program" interrupt_arrived "$pid"
  : >"$launch/drain"
  rl_until 10 "the run ended" test -s "$launch/report"
  zd_expect "Ctrl-C during the message: how it ended" "exit 2" "$(cat "$launch/report")"
  zd_expect "Ctrl-C during the message: the message" \
    "$(printf 'Runtime error 002 at 0000:0010.\r\n')" "$(cat "$launch/stdout")"
  zd_wait 10
  zd_stty_kept || zd_fail "Ctrl-C during the message: stty -g changed"
fi

zd_finish
