# zerodiag.exe with no console at all (no terminal among its standard streams,
# none to attach to: setsid): the run is headless, as with no terminal on
# POSIX. The exit status and the message are as ever, the screen is left alone.
. "$(dirname "$0")/../lib.sh"

example() { cp "$ZD_HERE/../../examples/null1.dat" "$1/"; }
missing() { :; }
malformed() { printf '1 2 x\r\n' >"$1/null1.dat"; }
untouched=$(echo "a line of the shell" | awk '{ print } END { for (i = NR; i < 25; i++) print "" }')

# null1.dat | exit status | standard output
while IFS='|' read -r fixture status message; do
  folder=$(zd_folder)
  "$fixture" "$folder"
  zd_run 80 25 "$folder" bash -c 'echo "a line of the shell" >/dev/tty; exec setsid -w "$0" </dev/null' \
    "$ZD_PROGRAM"
  zd_wait || continue
  zd_expect "$fixture: exit status" "$status" "$(zd_status)"
  zd_expect "$fixture: standard output" "${message:+$message$'\r'}" "$(zd_stdout)"
  zd_expect "$fixture: standard error" "" "$(zd_stderr)"
  zd_expect "$fixture: the screen" "$untouched" "$(zd_screen_lines 25)"
  zd_stty_kept || zd_fail "$fixture: stty -g changed"
done <<'TABLE'
example|0|
missing|2|Runtime error 002 at 0000:0010.
malformed|106|Runtime error 106 at 0000:0020.
TABLE

zd_finish
