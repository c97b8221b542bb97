# Job control while the program waits on a typed null1.dat (a link to the
# terminal), from an interactive shell in the pane, with stty -g compared
# while it is stopped, in the background and after. Half a line and Ctrl-Z
# in one write, then fg: the half line was the program's, it shows again and
# keys typed on are edited. Stopped, then resumed in the background by bg or
# by kill -CONT from elsewhere: it touches nothing of the terminal (the
# shell's lines stay), and its read stops it again, by SIGTTIN, as a read
# from the background stops any program. SIGTTIN sent to it in the
# foreground gives the terminal back before it stops. And a run in the
# background (waiting on a FIFO) ended by SIGINT while cat holds the
# terminal: cat keeps what was typed for it, and nothing of the run's is
# drawn on its screen.
. "$(dirname "$0")/run_lib.sh"
. "$(dirname "$0")/reliability_lib.sh"
. "$(dirname "$0")/shell_lib.sh"

lines=('5 0 3 0 7' '0 8 1 2 4' '1 2 0 4 5' '9 0 -12 6 0' '100 0 2 3 -45')

# The program, typed to, as the job's only process, under bash (or the
# shell $2); its pid in $pid.
start_typed() {
  shell 80 25 "${2:-bash}"
  ln -s /dev/tty "$folder/null1.dat"
  type "stty -g >$notes/before; sh -c 'echo \$\$ >$notes/pid; exec \"\$0\"' $program"
  noted pid
  pid=$(cat "$notes/pid")
  rl_until 10 "$1: the program's hooks in force" rl_catches "$pid" 20
  zd_wait_blocked "drawn 0"
}
last_line() { zd_screen | grep . | tail -n 1; }
stopped() { [ "$(rl_state "$pid")" = T ]; }
# The times the process was switched out: it ran since, once they grew.
switches() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$pid/status"; }
# Back in the foreground: the half-typed line shown again as typed, the keys
# typed on edited into it, and the rest typed: the run completes with the
# whole line in its first row, and the shell's settings as they were.
finish_typed() {
  local name=$1 typed=$2
  type fg
  rl_until 10 "$name: in the foreground" in_foreground "$pid"
  rl_until 10 "$name: the typed part shown again" eval '[ "$(zd_screen | head -n 1)" = "$typed" ]'
  zd_keys -l "${lines[0]#"$typed"}"
  rl_until 10 "$name: keys edited into the line" eval '[ "$(zd_screen | head -n 1)" = "${lines[0]}" ]'
  zd_keys Enter
  for line in "${lines[@]:1}"; do zd_keys -l "$line" && zd_keys Enter; done
  type "echo \$? >$notes/status; stty -g >$notes/after; $ended"
  ended
  zd_expect "$name: exit status" 0 "$(cat "$notes/status")"
  zd_expect "$name: the screen" \
    "$(printf '%s\n' "${lines[@]}"; head -n 13 "$ZD_HERE/expected/worked_example_80x25.txt")" \
    "$(zd_screen_lines 25 | head -n 18)"
  settings_kept "$name" before after
}

# Half a line and Ctrl-Z in one write.
name="5 0 3 and Ctrl-Z in one write"
start_typed "$name"
zd_keys -H 35 20 30 20 33 1a
rl_until 10 "$name: stopped" stopped
type "stty -g >$notes/stopped"
noted stopped
settings_kept "$name: while stopped" before stopped
zd_expect "$name: the half line, before the shell's lines" "5 0 3" "$(zd_screen | head -n 1)"
finish_typed "$name" "5 0 3"

# Resumed in the background: by bg, then the shell waits until the job stops
# again (with 128 and the signal); by kill -CONT from elsewhere, until it has
# run and stopped again.
for resume in bg kill; do
  name="stopped in a typed read, resumed by $resume"
  start_typed "$name"
  zd_keys -l "5 0"
  rl_until 10 "$name: shown while typed" eval '[ "$(last_line)" = "5 0" ]'
  zd_keys C-z
  rl_until 10 "$name: stopped" stopped
  type ": shown before"
  rl_until 10 "$name: the shell's line" visible '^\$ : shown before'
  if [ "$resume" = bg ]; then
    type "bg; wait %1; echo \$? >$notes/stop"
    noted stop
    zd_expect "$name: stopped again by SIGTTIN" $((128 + $(kill -l TTIN))) "$(cat "$notes/stop")"
  else
    before=$(switches)
    kill -CONT "$pid"
    rl_until 10 "$name: stopped again" eval '[ "$(switches)" != "$before" ] && stopped'
  fi
  type "stty -g >$notes/background"
  noted background
  settings_kept "$name: in the background" before background
  visible '^\$ : shown before' || zd_fail "$name: the shell's lines gone: $(zd_screen)"
  zd_expect "$name: the half line kept" "5 0" "$(zd_screen | head -n 1)"
  finish_typed "$name" "5 0"
done

# SIGTTIN sent to the program in the foreground, in a typed read and in a
# read of a FIFO: while it is stopped the settings are the shell's. Under
# dash, which does not put its own settings back when a job stops, as bash
# does.
name="SIGTTIN in a typed read"
start_typed "$name" dash
zd_keys -l "5 0 3"
rl_until 10 "$name: shown while typed" eval '[ "$(last_line)" = "5 0 3" ]'
kill -TTIN "$pid"
rl_until 10 "$name: stopped" stopped
type "stty -g >$notes/stopped"
noted stopped
settings_kept "$name: while stopped" before stopped
finish_typed "$name" "5 0 3"

name="SIGTTIN in a read of a FIFO"
shell 80 25 dash
mkfifo "$folder/null1.dat"
feed_later
type "stty -g >$notes/before; sh -c 'echo \$\$ >$notes/pid; exec \"\$0\"' $program"
noted pid
pid=$(cat "$notes/pid")
zd_wait_blocked read
kill -TTIN "$pid"
rl_until 10 "$name: stopped" stopped
type "stty -g >$notes/stopped"
noted stopped
settings_kept "$name: while stopped" before stopped
type fg
rl_until 10 "$name: in the foreground" in_foreground "$pid"
: >"$notes/go"
type "echo \$? >$notes/status; stty -g >$notes/after; $ended"
ended
zd_expect "$name: exit status" 0 "$(cat "$notes/status")"
settings_kept "$name" before after

# SIGINT to a run in the background while cat holds the terminal, with
# "hello" typed for cat and not yet read: the run ends with 255, cat reads
# hello, and nothing of the run's reaches cat's screen.
name="SIGINT to a run in the background"
shell
mkfifo "$folder/null1.dat"
type "stty -g >$notes/before; $program & echo \$! >$notes/pid"
noted pid
pid=$(cat "$notes/pid")
zd_wait_blocked open
type "cat >$notes/cat; wait \$(cat $notes/pid); echo \$? >$notes/status; stty -g >$notes/after; $ended"
tty=$(tmux -L "$ZD_SOCKET" display-message -p '#{pane_tty}')
rl_until 10 "$name: cat reads" eval '[ -n "$(pgrep -t "${tty#/dev/}" -x cat)" ]'
zd_keys -l hello
rl_until 10 "$name: hello echoed" visible '^hello$'
kill -INT "$pid"
rl_until 10 "$name: the run over" eval '[ -z "$(rl_state "$pid")" ] || [ "$(rl_state "$pid")" = Z ]'
zd_keys Enter C-d
ended
zd_expect "$name: what cat read" hello "$(cat "$notes/cat")"
zd_expect "$name: the run's exit status" 255 "$(cat "$notes/status")"
if visible '\^C'; then zd_fail "$name: ^C drawn on cat's screen: $(zd_screen)"; fi
settings_kept "$name" before after

zd_finish
