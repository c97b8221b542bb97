# Job control from an interactive shell in the pane. Ctrl-Z while the program
# waits on null1.dat: the terminal is given back while it is stopped; then fg:
# it takes the terminal again, repaints the whole screen (the shell's lines
# gone, a scroll region left meanwhile undone) and completes; or bg: it completes in the background; or bg, then fg:
# resumed in the background it leaves the shell's job line, its prompt and the
# settings alone, and its first update in the foreground repaints (fg sends a
# running job no SIGCONT, so that is when it learns of it). Started with &,
# with stty tostop (a background write would stop it): it completes, never
# stopped by SIGTTOU, and leaves the terminal's settings alone; brought to the
# foreground by fg, it shows its display whole.
. "$(dirname "$0")/run_lib.sh"
. "$(dirname "$0")/reliability_lib.sh"

program=$(printf '%q' "$ZD_PROGRAM")
example=$(cat "$ZD_HERE/expected/worked_example_80x25.txt")
message='Runtime error 002 at 0000:0010.'

shell() {
  folder=$(zd_folder)
  notes=$(mktemp -d "$ZD_WORK/notes-XXXXXX")
  zd_run 80 25 "$folder" bash -c \
    'exec env PS1="$ " HISTFILE=/dev/null bash --noprofile --norc -i >/dev/tty 2>&1'
  type ": >$notes/ready"
  rl_until 10 "the shell ready" test -e "$notes/ready"
}
type() { zd_keys -l "$1" && zd_keys Enter; }
noted() { rl_until 10 "$1 noted" test -s "$notes/$1"; }
# The example's first two lines at once, the others once the file "go" appears.
feed_later() {
  (
    exec 3>"$folder/null1.dat"
    printf '%s\n' "$(head -n 2 "$RL_EXAMPLE")" >&3
    until [ -e "$notes/go" ]; do sleep 0.02; done
    tail -n +3 "$RL_EXAMPLE" >&3
  ) &
}
settings_kept() {
  local name=$1 kept=$2
  shift 2
  for later in "$@"; do
    cmp -s "$notes/$kept" "$notes/$later" || zd_fail "$name: stty -g $later differs from $kept"
  done
}
visible() { zd_screen | grep -q "$1"; }
# The terminal's foreground process group (tpgid) is the process's own.
in_foreground() {
  local fields
  read -r -a fields <<<"$(zd_proc_stat "$1")" && [ "${fields[5]}" = "${fields[2]}" ]
}
# Typed last: a title that reaches tmux behind all the run wrote. Once tmux
# shows it, the screen is complete.
ended="printf '\\033]2;zd-ended\\033\\\\'"
titled() { [ "$(tmux -L "$ZD_SOCKET" display-message -p '#{pane_title}')" = zd-ended ]; }
ended() {
  noted after
  rl_until 10 "the screen complete" titled
}

# Ctrl-Z while the program waits for the rest of null1.dat, then fg, or bg
# (where, with tostop, it must not stop for drawing from the background).
for resume in fg bg bg-fg; do
  shell
  mkfifo "$folder/null1.dat"
  feed_later
  type "stty tostop; stty -g >$notes/before; sh -c 'echo \$\$ >$notes/pid; exec \"\$0\"' $program"
  noted pid
  pid=$(cat "$notes/pid")
  rl_until 10 "Ctrl-Z, $resume: the program's hooks in force" rl_catches "$pid" 20
  zd_keys C-z
  rl_until 10 "Ctrl-Z, $resume: the program stopped" eval '[ "$(rl_state "$pid")" = T ]'
  type "stty -g >$notes/stopped"
  noted stopped
  rl_until 10 "Ctrl-Z, $resume: the shell's Stopped line" visible Stopped
  case $resume in
    fg)
      type "printf '\\e[3;8r'"  # a scroll region, left while it was stopped
      type fg
      rl_until 10 "Ctrl-Z, fg: the terminal taken again" eval '! rl_pane_echoes'
      # At once, while the read still waits: screen memory holds only the clear.
      rl_until 10 "Ctrl-Z, fg: the screen repainted" eval '[ -z "$(zd_screen | grep .)" ]'
      type "echo \$? >$notes/status; stty -g >$notes/after; $ended"  # read once the run is over
      ;;
    bg)
      type "bg; wait %1; echo \$? >$notes/status; stty -g >$notes/after; $ended"
      ;;
    bg-fg)
      type bg
      # Resumed, it waits on its input again: any repaint would have come by then.
      zd_wait_blocked read
      rl_until 10 "Ctrl-Z, bg: the shell's prompt" eval '[ "$(zd_screen | grep . | tail -n 1)" = "\$" ]'
      visible '^\[1\]+ sh -c' || zd_fail "Ctrl-Z, bg: the shell's job line gone: $(zd_screen)"
      type "stty -g >$notes/background"
      noted background
      type fg
      rl_until 10 "Ctrl-Z, bg, fg: the job in the foreground" in_foreground "$pid"
      type "echo \$? >$notes/status; stty -g >$notes/after; $ended"
      ;;
  esac
  : >"$notes/go"
  ended
  zd_expect "Ctrl-Z, $resume: exit status" 0 "$(cat "$notes/status")"
  if [ "$resume" != bg ]; then
    zd_expect "Ctrl-Z, $resume: the repainted display" "$example" "$(zd_screen_lines 25 | head -n 13)"
    if visible Stopped || visible '^\[1\]'; then
      zd_fail "Ctrl-Z, $resume: the shell's lines still shown"
    fi
  fi
  settings_kept "Ctrl-Z, $resume" before stopped after
  [ "$resume" = bg-fg ] && settings_kept "Ctrl-Z, bg" before background
done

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
