# The page in place of the terminal program (ZD_HOST=web; sourced by lib.sh
# and run_lib.sh): ZD_PROGRAM is build-web/zerodiag.html, and each run is a
# session of headless Chromium (tests/web/session.mjs) that keeps the run's
# folder up to date with what the page shows. The functions of lib.sh and
# run_lib.sh that the web tables use are given their page's meaning here;
# standard output is the terminal, so each run is the "tty" case alone.
ZD_WEB_SESSION=$ZD_HERE/../web/session.mjs
ZD_OUTPUTS=tty
ZD_KEYS=0
ZD_SESSION=

zd_stop() {
  [ -n "$ZD_SESSION" ] || return 0
  local waited=0
  kill "$ZD_SESSION" 2>/dev/null
  while kill -0 "$ZD_SESSION" 2>/dev/null && [ "$waited" -lt 500 ]; do
    sleep 0.01
    waited=$((waited + 1))
  done
  ZD_SESSION=
}

zd_run() {
  local columns=$1 rows=$2 folder=$3
  zd_stop
  ZD_RUNS=$((ZD_RUNS + 1))
  ZD_RUN=$(mktemp -d "$ZD_WORK/page-XXXXXX")
  ZD_KEYS=0
  : >"$ZD_RUN/stderr"
  : >"$ZD_RUN/stdout"
  # Started from a subshell, so that it is no child of the test's: a table's
  # `wait` for its helpers must not wait for the session.
  (node "$ZD_WEB_SESSION" "$ZD_PROGRAM" "$columns" "$rows" "$folder" "$ZD_RUN" \
    </dev/null >/dev/null 2>>"$ZD_RUN/stderr" & echo $! >"$ZD_RUN/session")
  ZD_SESSION=$(cat "$ZD_RUN/session")
  local waited=0
  until [ -e "$ZD_RUN/started" ] && [ -e "$ZD_RUN/state" ]; do
    if [ -e "$ZD_RUN/failed" ] || [ "$waited" -ge 1500 ]; then
      zd_fail "the page did not start: $(cat "$ZD_RUN/stderr")"
      return 1
    fi
    sleep 0.02
    waited=$((waited + 1))
  done
}

zd_launch() { zd_run "$1" "$2" "$3"; }

# The keys, once the page has taken them.
zd_keys() {
  local keys=$ZD_RUN/keys.$ZD_KEYS waited=0
  printf '%s\n' "$*" >"$keys.new" && mv "$keys.new" "$keys"
  until [ -e "$keys.done" ]; do
    sleep 0.01
    waited=$((waited + 1))
    [ "$waited" -lt 1000 ] || { zd_fail "the page never took the keys $*"; return 1; }
  done
  ZD_KEYS=$((ZD_KEYS + 1))
}

zd_wait() {
  local limit=${1:-20} waited=0
  until [ -e "$ZD_RUN/done" ]; do
    sleep 0.02
    waited=$((waited + 1))
    if [ -e "$ZD_RUN/failed" ] || [ "$waited" -ge $((limit * 50)) ]; then
      zd_fail "the run did not end within ${limit}s: $(cat "$ZD_RUN/state" "$ZD_RUN/stderr" 2>/dev/null)"
      return 1
    fi
  done
}

zd_screen() { sed -e :a -e '/^\n*$/{$d;N;ba' -e '}' "$ZD_RUN/screen"; }
zd_pane_all() { cat "$ZD_RUN/all"; }
zd_history_size() { cat "$ZD_RUN/history"; }
zd_cursor() { cat "$ZD_RUN/cursor"; }
zd_status() { cat "$ZD_RUN/status"; }
zd_stty_kept() { true; }

# The page's run waits as WHAT says: "drawn N" (a line typed for the
# program) is the page asking for a line, "read" that the run has drawn its
# first screen and reads on.
zd_wait_blocked() {
  local what=$1 waited=0
  while :; do
    case $what in
      drawn\ *) grep -q '^running: type' "$ZD_RUN/state" && return 0 ;;
      read) grep -q '^running$' "$ZD_RUN/state" && [ "$(cat "$ZD_RUN/writes")" -gt 0 ] && return 0 ;;
    esac
    [ -e "$ZD_RUN/done" ] && break
    sleep 0.02
    waited=$((waited + 1))
    [ "$waited" -ge 1000 ] && break
  done
  zd_fail "the page's run never waited in: $what"
  return 1
}
