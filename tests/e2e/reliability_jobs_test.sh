# Job control from an interactive shell in the pane. Ctrl-Z while the program
# waits on null1.dat (in its open, or in a read): the terminal is given back
# while it is stopped; then fg: it takes the terminal again and repaints the
# whole screen at once, while it still waits (the shell's lines gone, a scroll
# region left meanwhile undone, a resize meanwhile clipped, never wrapped),
# typed keys unechoed, and completes; or bg: in the background it draws
# nothing, so it completes leaving the shell's lines as they are, or, with
# stty tostop, it stops by SIGTTOU where it would draw, as any program's
# output stops, and fg then shows its display whole; or bg, then fg: resumed
# in the background it leaves the shell's job line, its prompt and the
# settings alone, and once fg has brought it to the foreground (with no
# SIGCONT for a running job) it does all the same at once. Started with &:
# the same, and it leaves the terminal's settings alone.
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

# The shell's wait for a job ends when it stops, with 128 and the signal.
stopped_by_output=$((128 + $(kill -l TTOU)))

# Ctrl-Z while the program waits for the rest of null1.dat (read), or for a
# writer to open it (open); then fg, or bg (with tostop it stops where it
# would draw, and fg then draws it), or bg then fg, or a resize to 15 columns
# while it is stopped, then fg: the display clipped, never wrapped.
# resume | waits in | columns at the end | stty
cases="
fg read 80 tostop
fg open 80 tostop
bg read 80 -tostop
bg read 80 tostop
bg-fg read 80 tostop
bg-fg open 80 tostop
resize-fg read 15 tostop
"
while read -r resume waits columns stops; do
  [ -n "$resume" ] || continue
  name="Ctrl-Z in the $waits, $resume, $stops"
  shell
  mkfifo "$folder/null1.dat"
  if [ "$waits" = read ]; then
    feed_later
  else
    (until [ -e "$notes/go" ]; do sleep 0.02; done; cat "$RL_EXAMPLE" >"$folder/null1.dat") &
  fi
  # What the shell does once the run is over: short, for a narrow pane.
  echo "echo \$? >$notes/status; stty -g >$notes/after; $ended" >"$notes/end"
  type "stty $stops; stty -g >$notes/before; sh -c 'echo \$\$ >$notes/pid; exec \"\$0\"' $program"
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
      if [ "$stops" = tostop ]; then
        type "bg; wait %1; echo \$? >$notes/stop"
        # Nothing new to draw, it waits on; with its input it would draw.
        zd_wait_blocked "$waits"
        : >"$notes/go"
        noted stop
        zd_expect "$name: stopped by SIGTTOU" "$stopped_by_output" "$(cat "$notes/stop")"
        visible '^\[1\]+ sh -c' || zd_fail "$name: the shell's job line gone: $(zd_screen)"
        type fg
      else
        type "bg; wait %1; . $notes/end"
      fi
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
  [ "$resume $stops" = "bg tostop" ] && type ". $notes/end"
  ended
  zd_expect "$name: exit status" 0 "$(cat "$notes/status")"
  if [ "$resume $stops" = "bg -tostop" ]; then
    if visible "$ZD_SOURCE_HEADING"; then zd_fail "$name: drawn from the background: $(zd_screen)"; fi
    visible '^\[1\]+ sh -c' || zd_fail "$name: the shell's lines gone: $(zd_screen)"
  else
    zd_expect "$name: the repainted display" "$(clipped "$columns")" "$(zd_screen_lines 25 | head -n 13)"
    if visible Stopped || visible '^\[1\]'; then
      zd_fail "$name: the shell's lines still shown"
    fi
  fi
  settings_kept "$name" before stopped after
  [ "$resume" = bg-fg ] && settings_kept "$name" before background
done <<<"$cases"

# Started with &. Without tostop it runs to its end and draws nothing over
# the shell's lines; its message is its standard output, which reaches the
# terminal as any program's. With tostop it stops where it would draw first,
# leaving the shell's lines, and fg shows its display, or the message, whole.
# null1.dat | stty | exit status | what is on the screen above the shell's lines
while IFS='|' read -r fixture stops status shown; do
  name="started with &, $stops, $fixture"
  shell
  [ "$fixture" = example ] && cp "$RL_EXAMPLE" "$folder/"
  # The program starts once the shell has told the job's number, so that the
  # shell's line does not fall in the middle of the display.
  started="{ until [ -e $notes/go ]; do sleep 0.02; done; exec $program; } &"
  if [ "$stops" = -tostop ]; then
    type "stty -tostop; stty -g >$notes/before; $started wait \$!; echo \$? >$notes/status; stty -g >$notes/after; $ended"
    rl_until 10 "$name: the job's number" visible '^\[1\] '
    : >"$notes/go"
    ended
    if visible "$ZD_SOURCE_HEADING"; then zd_fail "$name: drawn from the background: $(zd_screen)"; fi
    visible '^\[1\] ' || zd_fail "$name: the shell's lines gone: $(zd_screen)"
    if [ "$fixture" = missing ] && ! visible "^$message"; then
      zd_fail "$name: no message: $(zd_screen)"
    fi
  else
    type "stty tostop; stty -g >$notes/before; $started wait \$!; echo \$? >$notes/stop"
    rl_until 10 "$name: the job's number" visible '^\[1\] '
    : >"$notes/go"
    noted stop
    zd_expect "$name: stopped by SIGTTOU" "$stopped_by_output" "$(cat "$notes/stop")"
    visible '^\[1\] ' || zd_fail "$name: the shell's lines gone: $(zd_screen)"
    type "fg; echo \$? >$notes/status; stty -g >$notes/after; $ended"
    ended
    zd_expect "$name: the screen" "${!shown}" \
      "$(zd_screen_lines 25 | head -n "$(wc -l <<<"${!shown}")")"
  fi
  zd_expect "$name: exit status" "$status" "$(cat "$notes/status")"
  settings_kept "$name" before after
done <<'TABLE'
example|-tostop|0|
missing|-tostop|2|
example|tostop|0|example
missing|tostop|2|message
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
