# An interactive bash in the pane, as a user has it, for the tests of job
# control and of what is typed; on top of run_lib.sh and reliability_lib.sh
# (source those first).
#
#   shell [COLUMNS ROWS [SHELL]]   a new pane with an interactive bash (or that
#                         shell) at its prompt "$ "; $folder is its folder, $notes
#                         a folder for its notes
#   type LINE             LINE typed, then Enter
#   noted NAME            until the shell has written the note $notes/NAME
#   visible PATTERN       the screen has a line that matches PATTERN
#   in_foreground PID     the terminal's foreground process group is PID's
#   ended                 once "$ended" typed last has reached the screen, after
#                         the note "after": the screen is complete
#   settings_kept NAME KEPT LATER...   the noted stty -g LATER... equal KEPT
#   feed_later            the example's first two lines into the FIFO null1.dat
#                         at once, the others once the file $notes/go appears

program=$(printf '%q' "$ZD_PROGRAM")

shell() {
  folder=$(zd_folder)
  notes=$(mktemp -d "$ZD_WORK/notes-XXXXXX")
  if [ "${3:-bash}" = bash ]; then
    zd_run "${1:-80}" "${2:-25}" "$folder" bash -c \
      'exec env PS1="$ " HISTFILE=/dev/null bash --noprofile --norc -i >/dev/tty 2>&1'
  else
    zd_run "${1:-80}" "${2:-25}" "$folder" bash -c 'exec env PS1="$ " "$0" -i >/dev/tty 2>&1' "$3"
  fi
  type ": >$notes/ready"
  rl_until 10 "the shell ready" test -e "$notes/ready"
}
type() { zd_keys -l "$1" && zd_keys Enter; }
noted() { rl_until 10 "$1 noted" test -s "$notes/$1"; }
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
in_foreground() {
  local fields
  read -r -a fields <<<"$(zd_proc_stat "$1")" && [ "${#fields[@]}" -gt 5 ] &&
    [ "${fields[5]}" = "${fields[2]}" ]
}
# A title that reaches tmux behind all the run wrote.
ended="printf '\\033]2;zd-ended\\033\\\\'"
titled() { [ "$(tmux -L "$ZD_SOCKET" display-message -p '#{pane_title}')" = zd-ended ]; }
ended() {
  noted after
  rl_until 10 "the screen complete" titled
}
