# More helpers for the end-to-end tests, on top of lib.sh (which it sources):
#
#   zd_launch COLUMNS ROWS FOLDER OUTPUT [COMMAND...]
#       like zd_run, with OUTPUT "file" (standard output into a file, as zd_run
#       does) or "tty" (standard output on the terminal, as a user runs it);
#       with ZD_DIRTY=1 the pane is filled with stale lines first, so that the
#       clearing shows; the command defaults to the program
#   zd_pane_all                  scrollback and screen, trailing blanks trimmed
#   zd_history_size              lines in the scrollback
#   zd_program_pid               pid of the running program
#   zd_wait_blocked WHAT         until the program sleeps in a system call: WHAT is
#       "open" (before null1.dat is open), "read" (with null1.dat open) or
#       "drawn N" (once it has read N bytes, so that what holds it is the terminal);
#       only what any user may read of a process of his is asked: its state, its
#       descriptors and its I/O counts, never its system call
#   zd_hold_output               Ctrl-S, back once it holds the terminal's output;
#       ZD_PROBE is the pid of a write that waits on it and ends after Ctrl-Q
#   zd_keep_file FOLDER          backdates FOLDER/null1.dat and records it
#   zd_file_kept                 the recorded null1.dat is as recorded
#   zd_expect_clean NAME         empty standard error, stty kept, null1.dat kept
#   zd_display LINE...           the lines of both displays as the screen shows
#       them: the source heading, LINE 1 to 5, an empty line, the result heading,
#       LINE 6 to 10
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

ZD_SOURCE_HEADING="Исходный массив"
ZD_RESULT_HEADING="Результирующий массив"

zd_launch() {
  local columns=$1 rows=$2 folder=$3 output=$4 script
  shift 4
  [ $# -eq 0 ] && set -- "$ZD_PROGRAM"
  script='"$@"'
  [ "$output" = tty ] && script='"$@" >/dev/tty'
  if [ "${ZD_DIRTY:-0}" = 1 ]; then
    script="{ for ((i = 1; i < $rows; i++)); do echo \"stale line \$i\"; done
printf 'stale line $rows'; } >/dev/tty
$script"
  fi
  zd_run "$columns" "$rows" "$folder" bash --noprofile --norc -c "$script" zd "$@"
}

zd_pane_all() { tmux -L "$ZD_SOCKET" capture-pane -p -S -; }
zd_history_size() { tmux -L "$ZD_SOCKET" display-message -p '#{history_size}'; }

# Fields of /proc/PID/stat from the state on (the name before it may hold blanks).
zd_proc_stat() {
  local line
  line=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  echo "${line##*) }"
}

zd_program_pid() {
  local session program exe fields
  program=$(readlink -f "$ZD_PROGRAM")
  # Under an emulator the process is the emulator's, running the program.
  [ -n "${ZD_EMULATOR:-}" ] && program=$(readlink -f "$ZD_EMULATOR")
  session=$(tmux -L "$ZD_SOCKET" display-message -p '#{pane_pid}')
  for exe in /proc/[0-9]*/exe; do
    [ "$(readlink "$exe" 2>/dev/null)" = "$program" ] || continue
    read -r -a fields <<<"$(zd_proc_stat "${exe:6:-4}")" || continue
    [ "${fields[3]}" = "$session" ] && echo "${exe:6:-4}" && return 0
  done
  return 1
}

# zd_asleep PID [SECONDS]: the process sleeps and stays asleep: in state S,
# its CPU time unchanged over SECONDS (0.05 by default).
zd_asleep() {
  local before after
  before=$(zd_proc_stat "$1") || return 1
  [ "${before%% *}" = S ] || return 1
  sleep "${2:-0.05}"
  after=$(zd_proc_stat "$1") || return 1
  [ "${after%% *}" = S ] && [ "$(cut -d' ' -f12,13 <<<"$before")" = "$(cut -d' ' -f12,13 <<<"$after")" ]
}

# Whether the process has a descriptor on null1.dat.
zd_has_input() {
  local fd
  for fd in /proc/"$1"/fd/*; do
    [[ "$(readlink "$fd" 2>/dev/null)" == */null1.dat ]] && return 0
  done
  return 1
}

# True when process PID sleeps as WHAT says (see zd_wait_blocked; "any": asleep at all).
zd_blocked() {
  local pid=$1 what=$2
  zd_asleep "$pid" || return 1
  case $what in
    open) ! zd_has_input "$pid" ;;
    read) zd_has_input "$pid" ;;
    drawn\ *) [ "$(awk '/^rchar:/ { print $2 }' "/proc/$pid/io" 2>/dev/null)" -ge "${what#drawn }" ] ;;
    any) true ;;
  esac
}

zd_wait_blocked() {
  local what=$1 waited=0 pid
  while :; do
    pid=$(zd_program_pid) && zd_blocked "$pid" "$what" && return 0
    [ -e "$ZD_RUN/done" ] && break
    sleep 0.02
    waited=$((waited + 1))
    [ "$waited" -ge 1000 ] && break
  done
  zd_fail "the program never blocked in: $what"
  return 1
}

# Ctrl-S has taken effect once a write to the terminal waits. The probe's
# bytes (an SGR reset) change nothing on the screen when they get through.
zd_hold_output() {
  local tty tries=0
  tty=$(tmux -L "$ZD_SOCKET" display-message -p '#{pane_tty}')
  zd_keys C-s
  while :; do
    printf '\033[m' >"$tty" &
    ZD_PROBE=$!
    until zd_blocked "$ZD_PROBE" any || ! kill -0 "$ZD_PROBE" 2>/dev/null; do
      sleep 0.01
    done
    kill -0 "$ZD_PROBE" 2>/dev/null && return 0
    tries=$((tries + 1))
    [ "$tries" -ge 500 ] && zd_fail "Ctrl-S never stopped the output" && return 1
  done
}

zd_keep_file() {
  ZD_KEPT=$1/null1.dat
  ZD_KEPT_COPY=
  # Only a real file can be compared; links, folders and FIFOs are left out.
  [ -f "$ZD_KEPT" ] && [ ! -L "$ZD_KEPT" ] || return 0
  # An old time stamp, so that any write or rewrite would show.
  touch -m -d '2001-02-03 04:05:06.789' "$ZD_KEPT"
  ZD_KEPT_COPY=$(mktemp "$ZD_WORK/kept-XXXXXX")
  cp "$ZD_KEPT" "$ZD_KEPT_COPY" 2>/dev/null
  ZD_KEPT_STAMP=$(stat -c '%s %y' "$ZD_KEPT")
}

zd_file_kept() {
  [ -z "${ZD_KEPT_COPY:-}" ] && return 0
  [ "$(stat -c '%s %y' "$ZD_KEPT")" = "$ZD_KEPT_STAMP" ] || return 1
  # A file made unreadable for a run can only be compared by time and size.
  [ ! -r "$ZD_KEPT" ] || cmp -s "$ZD_KEPT" "$ZD_KEPT_COPY"
}

zd_expect_clean() {
  zd_expect "$1: standard error" "" "$(zd_stderr)"
  zd_stty_kept || zd_fail "$1: stty -g changed by the run"
  zd_file_kept || zd_fail "$1: null1.dat changed by the run"
}

zd_display() {
  printf '%s\n' "$ZD_SOURCE_HEADING" "${@:1:5}" "" "$ZD_RESULT_HEADING" "${@:6:5}"
}

# zd_sent_start COLUMNS ROWS FOLDER COMMAND...: runs the command as zd_run
# does, once the pane's output goes to FOLDER/pane. zd_sent_end NAME FOLDER
# [SECONDS]: once the run has ended (within SECONDS, 20 by default), leaves in
# FOLDER/sent all that it sent (the wrapper's closing title taken off); fails
# when the run never ended or its output never came. zd_sent_run NAME FOLDER
# COMMAND...: both, in an 80 x 25 pane.
zd_sent_start() {
  local columns=$1 rows=$2 folder=$3
  shift 3
  zd_run "$columns" "$rows" "$folder" bash --noprofile --norc -c \
    'until [ -e go ]; do sleep 0.02; done; exec "$@"' zd "$@"
  tmux -L "$ZD_SOCKET" pipe-pane "cat >$(printf '%q' "$folder/pane")"
  : >"$folder/go"
}

zd_sent_end() {
  local name=$1 folder=$2
  zd_wait "${3:-20}" || return 1
  rl_until 10 "$name: the pane's output in the file" grep -q 'zd-ended' "$folder/pane" || return 1
  perl -0777 -pe 's/\e\]2;zd-ended.*//s' "$folder/pane" >"$folder/sent"
}

zd_sent_run() {
  local name=$1 folder=$2
  shift 2
  zd_sent_start 80 25 "$folder" "$@"
  zd_sent_end "$name" "$folder"
}

if [ "$ZD_HOST" = web ]; then . "$ZD_HERE/web_lib.sh"; fi
