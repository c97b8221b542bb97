# Standard streams that are not what a terminal session gives: standard output
# closed, /dev/full, a pipe whose reader is gone, a file under a file-size
# limit of 0 (ulimit -f), a file at the largest offset its file system takes
# (EFBIG), a pseudo-terminal whose other side is closed (EIO); all three
# standard descriptors closed; no controlling terminal at all (setsid).
# Whatever becomes of the message, the exit status is the code, no core is
# left (though the shell allows one) and no file is written; the screen is the
# same as in an ordinary run, or, with no terminal, left alone; stty -g is kept.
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
  [limited]='ulimit -f 0; exec "$0" >out.txt'
  [too-big]='exec perl -e '\''open(my $f, "+>", "out.txt") or die; my ($at, $step) = (0, 2**62);
    for (; $step >= 1; $step /= 2) { $at += $step if sysseek($f, $at + $step, 0) }
    sysseek($f, $at, 0) or die; open(STDOUT, ">&", $f) or die; exec { $ARGV[0] } @ARGV'\'' "$0"'
  # TIOCSPTLCK and TIOCGPTN, as _IOW and _IOR of an int make them (h2ph leaves out the size).
  [hung-up]='exec perl -e '\''open(my $m, "+<", "/dev/ptmx") or die; my ($unlock, $n) = (pack("i", 0)) x 2;
    ioctl($m, 0x40045431, $unlock) or die; ioctl($m, 0x80045430, $n) or die;
    open(STDOUT, ">", "/dev/pts/" . unpack("i", $n)) or die; close $m; exec { $ARGV[0] } @ARGV'\'' "$0"'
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

# Every file the run leaves in its folder but null1.dat, with its size.
left_behind() { (cd "$1" && find . -mindepth 1 ! -name null1.dat -printf '%P %s\n' | sort); }

# start | null1.dat | exit status | what the run's own standard output got | screen
while IFS='|' read -r how fixture status message shown; do
  folder=$(zd_folder)
  "$fixture" "$folder"
  # Where a core could be left, it would be.
  zd_run 80 25 "$folder" bash -c "ulimit -c unlimited; echo 'a line of the shell' >/dev/tty; ${start[$how]}" "$ZD_PROGRAM"
  zd_wait || continue
  name="$how, $fixture"
  written=
  [ -e "$folder/out.txt" ] && written='out.txt 0'
  zd_expect "$name: the files left in the folder" "$written" "$(left_behind "$folder")"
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
limited|missing|2||cleared
limited|malformed|106||cleared
too-big|missing|2||cleared
hung-up|missing|2||cleared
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
