# Shared by the reliability tests and tools/soak, on top of lib.sh (source that
# first): a launcher that runs the program as the terminal's foreground job, as
# an interactive shell would, and reports how it ended; waits on the state of
# the running program in /proc; Ctrl-C at random moments over many runs.
#
#   zd_run 80 25 FOLDER perl "$RL_LAUNCHER" DIR [--stdout-full] COMMAND...
#       runs COMMAND as the foreground job; writes DIR/pid, then DIR/report
#       ("exit N" or "signal N"); --stdout-full gives it a pipe already full as
#       standard output, drained into DIR/stdout once DIR/drain exists
#   rl_until SECONDS WHAT COMMAND...   polls until COMMAND succeeds (a hang guard)
#   rl_catches PID SIGNAL              the program has a handler on SIGNAL
#   rl_holds PID SIGNAL                the program has SIGNAL blocked
#   rl_pending PID SIGNAL              SIGNAL waits to be delivered to it
#   rl_state PID                       R, S, T, Z...; empty once it is gone
#   rl_pane_echoes                     the pane's terminal has ECHO on
#   rl_interrupts_start, rl_interrupt_run, rl_interrupts_summary (below)
set -u

RL_LAUNCHER=$ZD_WORK/launcher.pl
cat >"$RL_LAUNCHER" <<'PERL'
use strict;
use warnings;
use Fcntl qw(F_GETFL F_SETFL O_NONBLOCK);
use POSIX qw(:sys_wait_h setpgid tcsetpgrp getpgrp _exit dup2);

my $dir = shift;
my $full = @ARGV && $ARGV[0] eq '--stdout-full' ? shift : '';

sub put { open(my $f, '>', "$dir/$_[0].new") or die; print $f $_[1]; close $f;
          rename("$dir/$_[0].new", "$dir/$_[0]") or die; }

# The launcher is the shell here: it leaves the keys and the terminal to its job.
$SIG{$_} = 'IGNORE' for qw(TTOU INT QUIT TSTP);
open(my $tty, '+<', '/dev/tty') or die "no terminal: $!";
my $ttyFd = fileno $tty;

my ($drainEnd, $fullEnd);
if ($full) {
  pipe($drainEnd, $fullEnd) or die;
  my $flags = fcntl($fullEnd, F_GETFL, 0);
  fcntl($fullEnd, F_SETFL, $flags | O_NONBLOCK);
  1 while defined syswrite($fullEnd, 'x' x 4096);
  1 while defined syswrite($fullEnd, 'x');
  fcntl($fullEnd, F_SETFL, $flags);
}

my $pid = fork() // die;
if ($pid == 0) {
  setpgid(0, 0);
  tcsetpgrp($ttyFd, getpgrp());
  $SIG{$_} = 'DEFAULT' for qw(TTOU INT QUIT TSTP);
  dup2(fileno $fullEnd, 1) if $full;
  exec { $ARGV[0] } @ARGV or _exit(127);
}
setpgid($pid, $pid);
tcsetpgrp($ttyFd, $pid);
put('pid', "$pid\n");
my $drained = '';
if ($full) {
  close $fullEnd;
  select(undef, undef, undef, 0.02) until -e "$dir/drain";
  local $/;
  $drained = <$drainEnd>;
  $drained =~ s/^x*//;
  put('stdout', $drained);
}
waitpid($pid, 0);
my $status = $?;
tcsetpgrp($ttyFd, getpgrp());
put('report', WIFSIGNALED($status) ? 'signal ' . WTERMSIG($status) . "\n"
                                   : 'exit ' . WEXITSTATUS($status) . "\n");
PERL

rl_until() {
  local limit=$1 what=$2 tries=0
  shift 2
  until "$@"; do
    sleep 0.02
    tries=$((tries + 1))
    if [ "$tries" -ge $((limit * 50)) ]; then
      zd_fail "not within ${limit}s: $what"
      return 1
    fi
  done
}

# rl_in_mask PID FIELD SIGNAL: a signal mask of /proc/PID/status (SigCgt: caught,
# SigPnd and ShdPnd: pending) holds the signal, as bit SIGNAL - 1.
rl_in_mask() {
  local mask
  mask=$(awk -v field="$2:" '$1 == field { print $2 }' "/proc/$1/status" 2>/dev/null)
  [ -n "$mask" ] && (((16#$mask >> ($3 - 1)) & 1))
}
# Under an emulator /proc shows the emulator's handlers, on every signal from
# its start: there the hooks show as the terminal's echo off, which the
# program turns off once every handler of its own is in place.
rl_catches() {
  if [ -n "${ZD_EMULATOR:-}" ]; then ! rl_pane_echoes; else rl_in_mask "$1" SigCgt "$2"; fi
}
rl_holds() { rl_in_mask "$1" SigBlk "$2"; }
rl_pending() { rl_in_mask "$1" SigPnd "$2" || rl_in_mask "$1" ShdPnd "$2"; }

rl_state() { awk '{ sub(/^.*\) /, ""); print $1 }' "/proc/$1/stat" 2>/dev/null; }

# The pane's terminal echoes typed keys (read from outside, as the program runs).
rl_pane_echoes() {
  stty -a <"$(tmux -L "$ZD_SOCKET" display-message -p '#{pane_tty}')" | tr ' ' '\n' | grep -qx echo
}

RL_EXAMPLE=$ZD_HERE/../../examples/null1.dat

# Ctrl-C at random moments, many runs in one pane: rl_interrupts_start, then
# rl_interrupt_run once per run (false after a run that hung: the series cannot
# go on), then rl_interrupts_summary. Each run reads the example from a FIFO
# fed line by line. The key is typed straight into the terminal's input
# (TIOCSTI; through tmux where the kernel refuses that): in half of the runs at
# a moment spread over the whole feed, in the other half up to 0.6 ms after
# the last line, while the display is being drawn.
RL_PAUSE=0.02
RL_FEEDER=$ZD_WORK/feeder.pl
cat >"$RL_FEEDER" <<'PERL'
use strict;
use warnings;
# DELAY: the key that many seconds after the start, or "end": just after the last line.
my ($fifo, $pause, $delay, $tty, $socket, $sent, @lines) = @ARGV;
my $sti = eval { require 'sys/ioctl.ph'; TIOCSTI() } // 0x5412;
open(my $in, '+<', $tty) or die "$tty: $!";
sub key {
  my $key = "\x03";
  ioctl($in, $sti, $key) or system('tmux', '-L', $socket, 'send-keys', 'C-c') == 0
    or die "no key sent";
  open(my $note, '>', $sent) or die "$sent: $!";
  close $note;
}
if ($delay ne 'end' && fork() == 0) {
  select(undef, undef, undef, $delay);
  key();
  exit 0;
}
$SIG{PIPE} = 'IGNORE';  # the program may be gone: the write fails, nothing more
if (open(my $out, '>', $fifo)) {
  for my $i (0 .. $#lines) {
    defined syswrite($out, $lines[$i]) or last;
    select(undef, undef, undef, $pause) if $i < $#lines;
  }
}
exit 0 unless $delay eq 'end';
select(undef, undef, undef, 0.0006 * rand() ** 3);
key();
PERL

rl_interrupts_start() {
  RL_RUNS=0 RL_ENDED=0 RL_CUT=0 RL_BEFORE=0 RL_DURING=0 RL_FAILED=0
  RL_SOAK=$(mktemp -d "$ZD_WORK/soak-XXXXXX")
  RL_FOLDER=$(zd_folder)
  mkfifo "$RL_FOLDER/null1.dat"
  # After each run, once the key has been typed, a title goes to the terminal
  # behind all the run wrote: once tmux shows it, the screen is complete.
  cat >"$RL_SOAK/driver" <<DRIVER
trap '' INT  # a key that comes after a run is lost on the shell (the launcher gives it back)
n=1
while :; do
  until [ -e "$RL_SOAK/go.\$n" ]; do sleep 0.01; done
  run="$RL_SOAK/\$n"
  stty -g >"\$run/before"
  perl "$RL_LAUNCHER" "\$run" "$ZD_PROGRAM" >"\$run/stdout" 2>"\$run/stderr"
  stty -g >"\$run/after"
  : >"\$run/done"
  until [ -e "\$run/keyed" ]; do sleep 0.01; done
  printf '\\033]2;zd-run-%s\\033\\\\' "\$n" >/dev/tty
  n=\$((n + 1))
done
DRIVER
  zd_run 80 25 "$RL_FOLDER" bash --noprofile --norc "$RL_SOAK/driver"
  RL_TTY=$(tmux -L "$ZD_SOCKET" display-message -p '#{pane_tty}')
  mapfile -t RL_EXPECTED <"$ZD_HERE/expected/worked_example_80x25.txt"
  mapfile -t RL_LINES <"$RL_EXAMPLE"  # each keeps its CR
}

rl_titled() { [ "$(tmux -L "$ZD_SOCKET" display-message -p '#{pane_title}')" = "zd-run-$1" ]; }

rl_interrupt_run() {
  local n=$((RL_RUNS + 1)) run writer delay=end
  run=$RL_SOAK/$n
  RL_RUNS=$n
  mkdir "$run"
  [ $((RANDOM % 2)) -eq 0 ] && delay=$(printf '0.%03d' $((RANDOM % 150)))
  : >"$RL_SOAK/go.$n"
  rl_until 15 "run $n: the program started" test -s "$run/pid" || return 1
  rl_until 15 "run $n: the program's hooks in force" rl_catches "$(cat "$run/pid")" 2 || return 1
  perl "$RL_FEEDER" "$RL_FOLDER/null1.dat" "$RL_PAUSE" "$delay" "$RL_TTY" "$ZD_SOCKET" \
    "$run/key" "${RL_LINES[@]/%/$'\n'}" &
  writer=$!
  rl_until 15 "run $n: the run ended" test -e "$run/done" || return 1
  rl_until 15 "run $n: the key typed" test -e "$run/key" || return 1
  kill "$writer" 2>/dev/null  # still waiting for a reader that is gone
  wait "$writer" 2>/dev/null
  : >"$run/keyed"
  rl_until 15 "run $n: the screen complete" rl_titled "$n" || return 1
  rl_check_interrupted "$n" "$run"
}

# rl_example_above ROW: the screen's lines above ROW are those of the example.
rl_example_above() {
  local line
  for ((line = 0; line < $1; line++)); do
    [ "${RL_SCREEN[line]}" = "${RL_EXPECTED[line]}" ] || return 1
  done
}

# What a run left: the example up to some point, then, after a key that the
# program took, one ^C and its line end. A key that came once the terminal's
# own settings were back is echoed by the terminal, and its flush on the
# interrupt key may throw away output that tmux had not read yet.
rl_check_interrupted() {
  local n=$1 run=$2 report cursor column row line shown
  local failures=$ZD_FAILURES
  report=$(cat "$run/report" 2>/dev/null)
  mapfile -t RL_SCREEN < <(zd_screen_lines 25)
  cursor=$(zd_cursor)
  column=${cursor% *} row=${cursor#* }
  cmp -s "$run/before" "$run/after" ||
    zd_fail "run $n: stty -g changed from $(cat "$run/before") to $(cat "$run/after") ($report)"
  [ -s "$run/stdout" ] && zd_fail "run $n: wrote on standard output: $(cat -v "$run/stdout")"
  [ -s "$run/stderr" ] && zd_fail "run $n: wrote on standard error: $(cat "$run/stderr")"
  [ "$(zd_screen | grep -o '\^C' | wc -l)" -le 1 ] || zd_fail "run $n: ^C shown more than once"
  case $report in
    "exit 0")
      if rl_example_above 13 && { [ -z "${RL_SCREEN[13]}" ] || [ "${RL_SCREEN[13]}" = "^C" ]; }; then
        RL_ENDED=$((RL_ENDED + 1))
      elif rl_example_above "$row"; then
        RL_CUT=$((RL_CUT + 1))  # where the flush cut it, the echoed ^C may even be lost
      else
        zd_fail "run $n: ended 0 without the whole display, cursor at $cursor: $(zd_screen)"
      fi
      ;;
    "exit 255")
      line=${RL_SCREEN[row - 1]:-}
      shown=${line%^C}
      if [ "$column" -ne 0 ] || [ "$shown" = "$line" ] ||
        [ "${RL_EXPECTED[row - 1]:0:${#shown}}" != "$shown" ] || ! rl_example_above $((row - 1)); then
        zd_fail "run $n: ended 255, cursor at $cursor: $(zd_screen)"
      elif [ "$row" -eq 1 ] && [ -z "$shown" ]; then
        RL_BEFORE=$((RL_BEFORE + 1))
      else
        RL_DURING=$((RL_DURING + 1))
      fi
      ;;
    *) zd_fail "run $n: ended with '$report', not 0 or 255" ;;
  esac
  [ "$ZD_FAILURES" -eq "$failures" ] || RL_FAILED=$((RL_FAILED + 1))
}

rl_interrupts_summary() {
  echo "Ctrl-C at random moments: $RL_RUNS runs; ended 255: $RL_BEFORE before the display," \
    "$RL_DURING during it; ended 0, the key too late: $RL_ENDED with the whole display," \
    "$RL_CUT with its end thrown away by the terminal's flush on the key; $RL_FAILED failed"
}
