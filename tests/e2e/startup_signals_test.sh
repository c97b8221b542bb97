# Signals while the program starts: its handlers go in one after another with
# no signal held off, and the terminal's settings are taken with the
# handlers in force, so a signal may come the very moment its own
# disposition is replaced, or the settings are set. Each row sends it then
# (signal_at_call.cpp, which traces the program to that call's return): a
# signal inherited as ignored (nohup) stays so, and the run ends with 0; a
# signal at its default still ends the run; one that comes as the settings
# are set ends it with the terminal's settings as they were.
. "$(dirname "$0")/run_lib.sh"

if [ -z "${ZD_SIGNAL_AT_CALL:-}" ]; then
  echo "skipped: no signal_at_call for this machine (x86-64 Linux, not emulated)"
  exit 0
fi

# name | signal_at_call's arguments | how the run ends
cases="
SIGHUP inherited as ignored, as its handler goes in|-i sigaction $(kill -l HUP) $(kill -l HUP)|exit 0
SIGUSR1 at its default, as its handler goes in|sigaction $(kill -l USR1) $(kill -l USR1)|signal $(kill -l USR1)
SIGTERM as the settings are set (TCSETS)|ioctl 0x5402 $(kill -l TERM)|signal $(kill -l TERM)
"

while IFS='|' read -r name arguments ended; do
  [ -n "$name" ] || continue
  folder=$(zd_folder)
  cp "$ZD_HERE/../../examples/null1.dat" "$folder/"
  # shellcheck disable=SC2086 # the arguments are words
  zd_run 80 25 "$folder" bash --noprofile --norc -c \
    "\"\$1\" $arguments -- \"\$2\" >\"\$3/report\"" zd "$ZD_SIGNAL_AT_CALL" "$ZD_PROGRAM" "$folder"
  zd_wait 20
  zd_expect "$name: how the run ended" "$ended" "$(cat "$folder/report")"
  zd_stty_kept || zd_fail "$name: stty -g changed"
done <<<"$cases"
zd_finish
