# Job control from an interactive shell in the pane. Ctrl-Z while the program
# waits on null1.dat (in its open, or in a read): the terminal is given back
# while it is stopped; then fg: it takes the terminal again and repaints the
# whole screen at once, while it still waits (the shell's lines gone, a scroll
# region left meanwhile undone, a resize meanwhile clipped, never wrapped),
# typed keys unechoed, and completes; or bg: it completes in the background;
# or bg, then fg: resumed in the background it leaves the shell's job line,
# its prompt and the settings alone, and once fg has brought it to the
# foreground (with no SIGCONT for a running job) it does all the same at once.
# Started with &, with stty tostop (a background write would stop it): it
# completes, never stopped by SIGTTOU, and leaves the terminal's settings
# alone; brought to the foreground by fg, it shows its display whole.
. "$(dirname "$0")/run_lib.sh"
. "$(dirname "$0")/reliability_lib.sh"
. "$(dirname "$0")/shell_lib.sh"

example=$(cat "$ZD_HERE/expected/worked_example_80x25.txt")
message='Runtime error 002 at 0000:0010.'

# The example's first 13 rows cut to COLUMNS, trailing blanks trimmed.
clipped() {
  local line
  while IFS= read -r line; do
    line=${line:0:$1}
    echo "${line%"${line##*[! ]}"}"
  done <<<"$example"
}
# Back in the foreground: the settings taken and the whole screen drawn anew
# at once, while the run still waits (screen memory holds only the clear);
# keys typed then are not echoed. Ctrl-U takes them back from the terminal's
# line, which a normal end leaves to the shell.
drawn_anew_at_once() {
  rl_until 10 "$1: the terminal taken again" eval '! rl_pane_echoes'
  rl_until 10 "$1: the screen drawn anew" eval '[ -z "$(zd_screen | grep .)" ]'
  zd_keys -l xyz
  sleep 0.2
  if visible xyz; then zd_fail "$1: typed keys echoed: $(zd_screen)"; fi
  zd_keys C-u
}

# Ctrl-Z while the program waits for the rest of null1.dat (read), or for a
# writer to open it (open); then fg, or bg (where, with tostop, it must not
# stop for drawing from the background), or bg then fg, or a resize to 15
# columns while it is stopped, then fg: the display clipped, never wrapped.
# resume | waits in | columns at the end
cases="
fg read 80
fg open 80
bg read 80
bg-fg read 80
bg-fg open 80
resize-fg read 15
"
while read -r resume waits columns; do
  [ -n "$resume" ] || continue
  name="Ctrl-Z in the $waits, $resume"
  shell
  mkfifo "$folder/null1.dat"
  if [ "$waits" = read ]; then
    feed_later
  else
    (until [ -e "$notes/go" ]; do sleep 0.02; done; cat "$RL_EXAMPLE" >"$folder/null1.dat") &
  fi
  # What the shell does once the run is over: short, for a narrow pane.
  echo "echo \$? >$notes/status; stty -g >$notes/after; $ended" >"$notes/end"
  type "stty tostop; stty -g >$notes/before; sh -c 'echo \$\$ >$notes/pid; exec \"\$0\"' $program"
  noted pid
  pid=$(cat "$notes/pid")
  rl_until 10 "$name: the program's hooks in force" rl_catches "$pid" 20
  zd_wait_blocked "$waits"
  zd_keys C-z
  rl_until 10 "$name: the program stopped" eval '[ "$(rl_state "$pid")" = T ]'
  type "stty -g >$notes/stopped"
  noted stopped
  rl_until 10 "$name: the shell's Stopped line" visible Stopped
  case $resume in
    fg | resize-fg)
      if [ "$resume" = fg ]; then
        type "printf '\\e[3;8r'"  # a scroll region, left while it was stopped
      else
        tmux -L "$ZD_SOCKET" resize-window -x "$columns" -y 25
      fi
      type fg
      drawn_anew_at_once "$name"
      type ". $notes/end"  # read once the run is over
      ;;
    bg)
      type "bg; wait %1; . $notes/end"
      ;;
    bg-fg)
      type bg
      # Resumed, it waits on its input again: any repaint would have come by then.
      zd_wait_blocked "$waits"
      rl_until 10 "$name: the shell's prompt after bg" eval '[ "$(zd_screen | grep . | tail -n 1)" = "\$" ]'
      visible '^\[1\]+ sh -c' || zd_fail "$name: the shell's job line gone after bg: $(zd_screen)"
      type "stty -g >$notes/background"
      noted background
      type fg
      rl_until 10 "$name: the job in the foreground" in_foreground "$pid"
      drawn_anew_at_once "$name"
      type ". $notes/end"
      ;;
  esac
  : >"$notes/go"
  ended
  zd_expect "$name: exit status" 0 "$(cat "$notes/status")"
  if [ "$resume" != bg ]; then
    zd_expect "$name: the repainted display" "$(clipped "$columns")" "$(zd_screen_lines 25 | head -n 13)"
    if visible Stopped || visible '^\[1\]'; then
      zd_fail "$name: the shell's lines still shown"
    fi
  fi
  settings_kept "$name" before stopped after
  [ "$resume" = bg-fg ] && settings_kept "$name" before background
done <<<"$cases"

# In the background with tostop: the display, and the message on the terminal.
# null1.dat | exit status | what is on the screen above the shell's lines
while IFS='|' read -r fixture status shown; do
  shell
  [ "$fixture" = example ] && cp "$RL_EXAMPLE" "$folder/"
  # The program starts once the shell has told the job's number, so that the
  # shell's line does not fall in the middle of the display.
  type "stty tostop; stty -g >$notes/before; { until [ -e $notes/go ]; do sleep 0.02; done; exec $program; } & wait \$!; echo \$? >$notes/status; stty -g >$notes/after; $ended"
  rl_until 10 "background, $fixture: the job's number" visible '^\[1\] '
  : >"$notes/go"
  ended
  zd_expect "background, $fixture: exit status" "$status" "$(cat "$notes/status")"
  zd_expect "background, $fixture: the screen" "${!shown}" \
    "$(zd_screen_lines 25 | head -n "$(wc -l <<<"${!shown}")")"
  if visible Stopped; then zd_fail "background, $fixture: stopped"; fi
  settings_kept "background, $fixture" before after
done <<'TABLE'
example|0|example
missing|2|message
TABLE

# In the background it leaves the terminal's settings alone. fg brings it to
# the foreground with no SIGCONT: it finds out at its next update, and draws
# the whole screen anew there, over what the shell wrote meanwhile.
shell
mkfifo "$folder/null1.dat"
feed_later
type "stty -g >$notes/before; $program &"
type "stty -g >$notes/background"
noted background
type fg
type "echo \$? >$notes/status; stty -g >$notes/after; $ended"
: >"$notes/go"
ended
zd_expect "background, then fg: exit status" 0 "$(cat "$notes/status")"
zd_expect "background, then fg: the display" "$example" "$(zd_screen_lines 25 | head -n 13)"
settings_kept "background, then fg" before background after

zd_finish
