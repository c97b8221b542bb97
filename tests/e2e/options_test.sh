# --help and --version, each as the only argument: the answer on standard
# output, exit status 0, the screen and the terminal's settings as they were.
# Every other command line runs the program as an empty one does.
. "$(dirname "$0")/run_lib.sh"

version=${ZERODIAG_VERSION:?the project version, from ctest}
stale=$(for ((i = 1; i <= 25; i++)); do echo "stale line $i"; done)

# option     a line of its answer
checks="
--help       Usage: zerodiag [--help | --version]
--help       The manual: man zerodiag
--version    zerodiag $version
--version    Copyright (c) 2026 the zerodiag authors
"
declare -A answer
for option in --help --version; do
  # On a screen full of earlier lines: they must all stay.
  ZD_DIRTY=1 zd_launch 80 25 "$(zd_folder)" file "$ZD_PROGRAM" "$option"
  zd_wait || continue
  zd_expect "$option: exit status" 0 "$(zd_status)"
  zd_expect "$option: the screen as it was" "$stale" "$(zd_screen)"
  zd_expect_clean "$option"
  answer[$option]=$(zd_stdout)
  # As a user reads it: on the terminal, the answer alone.
  zd_launch 80 25 "$(zd_folder)" tty "$ZD_PROGRAM" "$option"
  zd_wait || continue
  zd_expect "$option on the terminal: screen" "${answer[$option]}" "$(zd_screen)"
done
while read -r option line; do
  [ -n "$option" ] || continue
  grep -qxF -- "$line" <<<"${answer[$option]:-}" || zd_fail "$option: no line '$line' in: ${answer[$option]:-}"
done <<<"$checks"

# Anything else is no option: the run is the usual one on the example.
for arguments in "myfile.dat" "--help --version" "-h" "--Help" "--version=1" ""; do
  folder=$(zd_folder)
  cp "$ZD_HERE/../../examples/null1.dat" "$folder/"
  # shellcheck disable=SC2086  # the words are the arguments; "" is one empty one
  if [ -n "$arguments" ]; then set -- $arguments; else set -- ""; fi
  zd_launch 80 25 "$folder" file "$ZD_PROGRAM" "$@"
  zd_wait || continue
  zd_expect "arguments '$arguments': screen" \
    "$(cat "$ZD_HERE/expected/worked_example_80x25.txt")" "$(zd_screen_lines 25)"
  zd_expect "arguments '$arguments': exit status" 0 "$(zd_status)"
  zd_expect "arguments '$arguments': standard output" "" "$(zd_stdout)"
  zd_expect_clean "arguments '$arguments'"
done
zd_finish
