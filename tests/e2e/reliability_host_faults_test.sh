# Faults that only the host can make. No free file descriptor for null1.dat
# (prlimit --nofile): the open fails with 4, whether the terminal could still
# be opened (the screen is cleared first) or not (the screen stays as it was,
# the run is the same); one descriptor more and the run completes, so the
# program holds no other. A socket named null1.dat: the open fails with ENXIO,
# a device that is not ready, 152. The message goes to the terminal, as a user
# sees it; stty -g is kept.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/reliability_lib.sh"

example() { cp "$RL_EXAMPLE" "$1/"; }
socket() {
  (cd "$1" && perl -MSocket -e 'socket(my $s, PF_UNIX, SOCK_STREAM, 0) or die "$!";
    bind($s, pack_sockaddr_un("null1.dat")) or die "$!"')
}

shell_line_then_004=$'a line of the shell\nRuntime error 004 at 0000:0010.'
only_004='Runtime error 004 at 0000:0010.'
only_152='Runtime error 152 at 0000:0010.'
example=$(cat "$ZD_HERE/expected/worked_example_80x25.txt")
pad() { awk '{ print } END { for (i = NR; i < 25; i++) print "" }'; }

# null1.dat | descriptors | exit status | the screen, by name
while IFS='|' read -r fixture limit status screen; do
  if [ -n "${ZD_EMULATOR:-}" ] && [ "$limit" -lt 1024 ]; then
    echo "SKIP: $fixture, $limit descriptors: the emulator needs descriptors of its own" >&2
    continue
  fi
  # The sanitizer build's runtime is a shared library: with the three standard
  # descriptors open, the loader has none left to open it with.
  if [ "$ZD_SANITIZED" = 1 ] && [ "$limit" -le 3 ]; then
    echo "skipped in the sanitizer build: $fixture, $limit descriptors"
    continue
  fi
  folder=$(zd_folder)
  "$fixture" "$folder"
  zd_run 80 25 "$folder" bash -c \
    'echo "a line of the shell" >/dev/tty; exec prlimit --nofile="$0" "$1" >/dev/tty' \
    "$limit" "$ZD_PROGRAM"
  zd_wait || continue
  name="$fixture, $limit descriptors"
  zd_expect "$name: exit status" "$status" "$(zd_status)"
  zd_expect "$name: the screen" "$(printf '%s\n' "${!screen}" | pad)" "$(zd_screen_lines 25)"
  zd_stty_kept || zd_fail "$name: stty -g changed"
done <<'TABLE'
example|3|4|shell_line_then_004
example|4|4|only_004
example|5|0|example
socket|1024|152|only_152
TABLE

zd_finish
