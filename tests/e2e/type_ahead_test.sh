# What was typed and never read, at a stop and at an end by a signal key,
# from an interactive shell in the pane. The program waits on null1.dat, a
# FIFO with no writer; the user types a command without its Enter, then
# Ctrl-Z or Ctrl-\, then Enter: the shell's next prompt shows nothing typed
# before the key, and runs nothing. With null1.dat the terminal, a half-typed
# line and Ctrl-Z, then fg: the shell takes fg alone, and the line typed on
# after fg is the whole line, on the screen and in the matrix.
. "$(dirname "$0")/run_lib.sh"
. "$(dirname "$0")/reliability_lib.sh"
. "$(dirname "$0")/shell_lib.sh"

# The program under a shell that tells its pid first, as the job's only process.
start_program() {
  type "sh -c 'echo \$\$ >$notes/pid; exec \"\$0\"' $program"
  noted pid
  pid=$(cat "$notes/pid")
  rl_until 10 "$1: the program's hooks in force" rl_catches "$pid" 20
}
gone_or_stopped() { [ -z "$(rl_state "$pid")" ] || [ "$(rl_state "$pid")" = T ]; }

# key | what the program then is
while read -r key after; do
  [ -n "$key" ] || continue
  shell
  mkfifo "$folder/null1.dat"
  start_program "$key"
  zd_wait_blocked open
  zd_keys -l "echo LEAKED"
  zd_keys "$key"
  rl_until 10 "$key: the program $after" gone_or_stopped
  zd_keys Enter
  type "echo done >$notes/after"
  noted after
  if visible LEAKED; then zd_fail "$key: the typed command ran: $(zd_screen)"; fi
  zd_expect "$key: the shell's last lines" "$(printf '%s\n' '$' '$ echo done >'"$notes/after" '$')" \
    "$(zd_screen | grep . | tail -n 3)"
done <<'TABLE'
C-z stopped
C-\ gone
TABLE

# A half-typed line at the stop.
lines=('5 0 3 0 7' '0 8 1 2 4' '1 2 0 4 5' '9 0 -12 6 0' '100 0 2 3 -45')
shell
ln -s /dev/tty "$folder/null1.dat"
start_program "typed line"
zd_wait_blocked "drawn 0"
zd_keys -l "${lines[0]:0:3}"
rl_until 10 "typed line: shown while typed" eval '[ "$(zd_screen | grep . | tail -n 1)" = "${lines[0]:0:3}" ]'
zd_keys C-z
rl_until 10 "typed line: the program stopped" eval '[ "$(rl_state "$pid")" = T ]'
type fg
rl_until 10 "typed line: the program in the foreground" in_foreground "$pid"
rl_until 10 "typed line: the half-typed line shown again" \
  eval '[ "$(zd_screen | grep . | tail -n 1)" = "${lines[0]:0:3}" ]'
zd_keys -l "${lines[0]:3}"
zd_keys Enter
for line in "${lines[@]:1}"; do zd_keys -l "$line" && zd_keys Enter; done
type "echo \$? >$notes/status; $ended"
: >"$notes/after"
rl_until 10 "typed line: the run over" test -s "$notes/status"
rl_until 10 "typed line: the screen complete" titled
zd_expect "typed line: exit status" 0 "$(cat "$notes/status")"
zd_expect "typed line: the screen" \
  "$(printf '%s\n' "${lines[@]}"; head -n 13 "$ZD_HERE/expected/worked_example_80x25.txt")" \
  "$(zd_screen_lines 25 | head -n 18)"
if visible 'command not found'; then zd_fail "typed line: the shell took typed keys: $(zd_screen)"; fi

zd_finish
