# Standard streams that are not what a terminal session gives: standard output
# closed, /dev/full, a pipe whose reader is gone; all three standard
# descriptors closed; no controlling terminal at all (setsid). Whatever becomes
# of the message, the exit status is the code; the screen is the same as in an
# ordinary run, or, with no terminal, left alone; stty -g is kept.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/reliability_lib.sh"

# How the program is started, with $0 its path; the shell writes a line first.
declare -A start=(
  [closed]='exec "$0" >&-'
  [full]='exec "$0" >/dev/full'
  [pipe]='exec perl -e '\''pipe(my $r, my $w) or die; close $r; open(STDOUT, ">&", $w) or die;
    exec { $ARGV[0] } @ARGV'\'' "$0"'
  [unopened]='exec "$0" <&- >&- 2>&-'
  [detached]='exec setsid -w "$0" </dev/null'
)
example() { cp "$RL_EXAMPLE" "$1/"; }
missing() { :; }
malformed() { printf '1 2 x\r\n' >"$1/null1.dat"; }
pad() { awk '{ print } END { for (i = NR; i < 25; i++) print "" }'; }
declare -A screen=(
  [example]=$(pad <"$ZD_HERE/expected/worked_example_80x25.txt")
  [cleared]=$(pad </dev/null)
  [untouched]=$(echo "a line of the shell" | pad)
)

# start | null1.dat | exit status | what the run's own standard output got | screen
while IFS='|' read -r how fixture status message shown; do
  folder=$(zd_folder)
  "$fixture" "$folder"
  zd_run 80 25 "$folder" bash -c "echo 'a line of the shell' >/dev/tty; ${start[$how]}" "$ZD_PROGRAM"
  zd_wait || continue
  name="$how, $fixture"
  zd_expect "$name: exit status" "$status" "$(zd_status)"
  zd_expect "$name: standard output" "${message:+$message$'\r'}" "$(zd_stdout)"
  zd_expect "$name: standard error" "" "$(zd_stderr)"
  zd_expect "$name: the screen" "${screen[$shown]}" "$(zd_screen_lines 25)"
  zd_stty_kept || zd_fail "$name: stty -g changed"
done <<'TABLE'
closed|example|0||example
closed|missing|2||cleared
full|missing|2||cleared
full|malformed|106||cleared
pipe|missing|2||cleared
pipe|example|0||example
unopened|example|0||example
unopened|missing|2||cleared
detached|example|0||untouched
detached|missing|2|Runtime error 002 at 0000:0010.|untouched
detached|malformed|106|Runtime error 106 at 0000:0020.|untouched
TABLE

# With the standard descriptors closed, null1.dat still gets a number above them.
folder=$(zd_folder)
example "$folder"
zd_run 80 25 "$folder" strace -qq -o "$folder/trace" -e trace=openat,open \
  bash -c "${start[unopened]}" "$ZD_PROGRAM"
if zd_wait; then
  zd_expect "unopened, traced: exit status" 0 "$(zd_status)"
  opened=$(sed -n 's/^open.*"null1\.dat".* = \([0-9]*\)$/\1/p' "$folder/trace")
  [ -n "$opened" ] && [ "$opened" -gt 2 ] ||
    zd_fail "null1.dat opened as descriptor '$opened': $(grep null1 "$folder/trace")"
fi

zd_finish
