# Shared by the end-to-end tests: runs the built program in a tmux pane of a
# given size, on a tmux server of its own, and reads back what a user would
# see: the screen, the cursor, the exit status, standard output and error,
# and the terminal's settings before and after.
#
#   zd_run COLUMNS ROWS DIRECTORY [COMMAND...]   the command defaults to the program
#   zd_wait [SECONDS]                            until the command has ended
#   zd_screen                                    the pane's text, trailing blanks trimmed
#   zd_cursor                                    "column row", counted from 0
#   zd_status, zd_stdout, zd_stderr              of the command
#   zd_stty_kept                                 stty -g after equals before
#   zd_stop                                      ends the tmux server
#   zd_on_host HOSTS                             a table row for HOSTS runs here
#
# The program may be a command that runs it, such as zerodiag.exe under Wine
# (the script zerodiag in the Windows build's folder), or the page
# build-web/zerodiag.html (web_lib.sh); ZD_HOST says which host it is built
# for: posix, windows or web.
set -u

ZD_PROGRAM=${1:?usage: $0 path-to-zerodiag}
ZD_PROGRAM=$(cd "$(dirname "$ZD_PROGRAM")" && pwd)/$(basename "$ZD_PROGRAM")
ZD_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ZD_WORK=$(mktemp -d /tmp/zerodiag-e2e-XXXXXX)
ZD_SOCKET=
ZD_RUNS=0
ZD_FAILURES=0
ZD_HOST=${ZD_HOST:-posix}
# The sanitizer build (ZD_SANITIZED=1) would take the faults' signals in its
# own handlers, which report and exit 1: the program's must see them, as in
# any other build.
ZD_SANITIZED=${ZD_SANITIZED:-0}
if [ "$ZD_SANITIZED" = 1 ]; then
  export ASAN_OPTIONS=handle_segv=0:handle_sigbus=0:handle_sigfpe=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}
fi
export LANG=C.UTF-8

# Every run gets a tmux server of its own: a new session started on the
# socket of a server that is still on its way out fails now and then.
zd_stop() {
  [ -n "$ZD_SOCKET" ] || return 0
  local socket
  socket=$(tmux -L "$ZD_SOCKET" display-message -p '#{socket_path}' 2>/dev/null)
  tmux -L "$ZD_SOCKET" kill-server 2>/dev/null
  [ -n "$socket" ] && rm -f "$socket"
  ZD_SOCKET=
}

zd_cleanup() {
  zd_stop
  chmod -R u+rwx "$ZD_WORK" 2>/dev/null
  rm -rf "$ZD_WORK"
}
trap zd_cleanup EXIT

zd_fail() {
  echo "FAIL: $*" >&2
  ZD_FAILURES=$((ZD_FAILURES + 1))
}

# zd_expect NAME EXPECTED ACTUAL
zd_expect() {
  if [ "$2" != "$3" ]; then
    zd_fail "$1"
    diff <(printf '%s\n' "$2") <(printf '%s\n' "$3") | head -n 40 >&2
  fi
}

zd_finish() {
  if [ "$ZD_FAILURES" -ne 0 ]; then
    echo "$ZD_FAILURES check(s) failed" >&2
    exit 1
  fi
  echo "all checks passed"
}

# Whether a table's row holds here: its HOSTS is "all", or a list of hosts
# separated by commas (posix, windows, web).
zd_on_host() { [ "$1" = all ] || [[ ",$1," == *",$ZD_HOST,"* ]]; }

# Where standard output goes in a run: the terminal, or a file. A page has no file for it.
ZD_OUTPUTS="tty file"

# A fresh folder under the test's work area.
zd_folder() {
  local folder
  folder=$(mktemp -d "$ZD_WORK/run-XXXXXX")
  chmod 755 "$ZD_WORK" "$folder"
  echo "$folder"
}

zd_run() {
  local columns=$1 rows=$2 folder=$3
  shift 3
  [ $# -eq 0 ] && set -- "$ZD_PROGRAM"
  zd_stop
  ZD_RUNS=$((ZD_RUNS + 1))
  ZD_SOCKET=zd-e2e-$$-$ZD_RUNS
  ZD_RUN=$(mktemp -d "$ZD_WORK/pane-XXXXXX")
  chmod 755 "$ZD_RUN"
  printf '%q ' "$@" >"$ZD_RUN/command"
  cat >"$ZD_RUN/wrapper" <<WRAPPER
cd $(printf '%q' "$folder") || exit 1
# The pane takes its size only once its status line is off: the run starts
# at the size it is given (a program, and Wine's console, read it at start).
for ((tries = 0; tries < 500; tries++)); do
  [ "\$(stty size)" = "$rows $columns" ] && break
  sleep 0.01
done
stty -g >$ZD_RUN/stty.before
$(cat "$ZD_RUN/command") >$ZD_RUN/stdout 2>$ZD_RUN/stderr
echo \$? >$ZD_RUN/status
stty -g >$ZD_RUN/stty.after
# The title comes through the terminal behind all the run wrote: once tmux
# shows it, the screen is complete.
printf '\\033]2;zd-ended\\033\\\\' >/dev/tty
touch $ZD_RUN/done
exec sleep 600
WRAPPER
  tmux -L "$ZD_SOCKET" -u -f /dev/null new-session -d -x "$columns" -y "$rows" \
    "bash --noprofile --norc $ZD_RUN/wrapper"
  tmux -L "$ZD_SOCKET" set-option -g status off
  # The pane is the whole window once the status line is off.
  tmux -L "$ZD_SOCKET" resize-window -x "$columns" -y "$rows" 2>/dev/null
}

# Keys for the pane, as tmux send-keys takes them.
zd_keys() { tmux -L "$ZD_SOCKET" send-keys "$@"; }

zd_wait() {
  local limit=${1:-20} waited=0
  until [ -e "$ZD_RUN/done" ] &&
    [ "$(tmux -L "$ZD_SOCKET" display-message -p '#{pane_title}')" = zd-ended ]; do
    sleep 0.02
    waited=$((waited + 1))
    if [ "$waited" -ge $((limit * 50)) ]; then
      zd_fail "the run did not end within ${limit}s: $(cat "$ZD_RUN/command")"
      return 1
    fi
  done
}

zd_screen() { tmux -L "$ZD_SOCKET" capture-pane -p; }
zd_history() { tmux -L "$ZD_SOCKET" capture-pane -p -S - -E -1; }
zd_cursor() { tmux -L "$ZD_SOCKET" display-message -p '#{cursor_x} #{cursor_y}'; }
zd_status() { cat "$ZD_RUN/status"; }
zd_stdout() { cat "$ZD_RUN/stdout"; }
zd_stderr() { cat "$ZD_RUN/stderr"; }
zd_stty_kept() { cmp -s "$ZD_RUN/stty.before" "$ZD_RUN/stty.after"; }

# The screen the program leaves, padded to ROWS lines, for comparing with an expected file.
zd_screen_lines() {
  local rows=$1
  zd_screen | awk -v rows="$rows" '{ print } END { for (i = NR; i < rows; i++) print "" }'
}

# The page's meaning of the functions above.
if [ "$ZD_HOST" = web ]; then . "$ZD_HERE/web_lib.sh"; fi
