# No free file descriptor for null1.dat (prlimit --nofile): the open fails with
# 4 at its check site, whether the terminal could still be opened (the screen
# is cleared first) or not (the screen stays as it was, the run is the same);
# one descriptor more and the run completes, so the program holds no other.
# The message goes to the terminal, as a user sees it; stty -g is kept.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/reliability_lib.sh"

message='Runtime error 004 at 0000:0010.'
shell_line_then_message=$'a line of the shell\n'$message
example=$(cat "$ZD_HERE/expected/worked_example_80x25.txt")
pad() { awk '{ print } END { for (i = NR; i < 25; i++) print "" }'; }

# limit | exit status | the screen, by name
while IFS='|' read -r limit status screen; do
  folder=$(zd_folder)
  cp "$RL_EXAMPLE" "$folder/"
  zd_run 80 25 "$folder" bash -c \
    'echo "a line of the shell" >/dev/tty; exec prlimit --nofile="$0" "$1" >/dev/tty' \
    "$limit" "$ZD_PROGRAM"
  zd_wait || continue
  zd_expect "limit $limit: exit status" "$status" "$(zd_status)"
  zd_expect "limit $limit: the screen" "$(printf '%s\n' "${!screen}" | pad)" "$(zd_screen_lines 25)"
  zd_stty_kept || zd_fail "limit $limit: stty -g changed"
done <<'TABLE'
3|4|shell_line_then_message
4|4|message
5|0|example
TABLE

zd_finish
