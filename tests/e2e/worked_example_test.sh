# The shipped example in an 80 x 25 terminal: the screen a user sees after the run.
. "$(dirname "$0")/lib.sh"

folder=$(zd_folder)
cp "$ZD_HERE/../../examples/null1.dat" "$folder/"
zd_run 80 25 "$folder"
zd_wait
zd_expect "screen after the run" "$(cat "$ZD_HERE/expected/worked_example_80x25.txt")" \
  "$(zd_screen_lines 25)"
zd_expect "cursor at the start of line 14" "0 13" "$(zd_cursor)"
zd_expect "exit status" 0 "$(zd_status)"
zd_expect "standard output" "" "$(zd_stdout)"
zd_expect "standard error" "" "$(zd_stderr)"
zd_stty_kept || zd_fail "stty -g changed by the run"
zd_finish
