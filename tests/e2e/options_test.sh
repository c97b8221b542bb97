# --help (-h, and on Windows /?, the same) and --version, each as the only
# argument: the answer on standard output, exit status 0, the screen and the
# terminal's settings as they were; an answer that cannot be written whole
# gives exit status 1 and nothing on standard error.
# Every other command line runs the program as an empty one does.
. "$(dirname "$0")/run_lib.sh"

version=${ZERODIAG_VERSION:?the project version, from ctest}
stale=$(for ((i = 1; i <= 25; i++)); do echo "stale line $i"; done)

# hosts   option     a line of its answer
checks="
posix     --help     Usage: zerodiag [-h | --help | --version]
posix     --help     The manual, with every code: man zerodiag
windows   --help     Usage: zerodiag [-h | --help | /? | --version]
windows   --help     The manual: MANUAL.txt, beside zerodiag.exe
windows   /?         Usage: zerodiag [-h | --help | /? | --version]
all       --help     002  there is no null1.dat in the current directory
all       --help     106  an item of null1.dat is not a number
all       --help     Report bugs to: maintainers@zerodiag.invalid
all       --version  zerodiag $version
all       --version  Copyright (c) 2026 the zerodiag authors
"
options=(--help -h --version)
zd_on_host windows && options+=(/?)
declare -A answer
for option in "${options[@]}"; do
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
zd_expect "-h answers as --help" "${answer[--help]-}" "${answer[-h]-}"
zd_on_host windows && zd_expect "/? answers as --help" "${answer[--help]-}" "${answer[/?]-}"
while read -r hosts option line; do
  [ -n "$hosts" ] && zd_on_host "$hosts" || continue
  # read strips the line's indent, so the answer's is stripped too.
  sed 's/^ *//' <<<"${answer[$option]:-}" | grep -qxF -- "$line" ||
    zd_fail "$option: no line '$line' in: ${answer[$option]:-}"
done <<<"$checks"

# An answer that cannot go out: a full disk, a closed standard output.
# output    redirection
unwritable="
full      >/dev/full
closed    >&-
"
while read -r output redirection; do
  [ -n "$output" ] || continue
  for option in "${options[@]}"; do
    status=0
    eval "\"\$ZD_PROGRAM\" \"\$option\" $redirection 2>\"\$ZD_WORK/stderr\"" || status=$?
    zd_expect "$option, standard output $output: exit status" 1 "$status"
    zd_expect "$option, standard output $output: standard error" "" "$(cat "$ZD_WORK/stderr")"
  done
done <<<"$unwritable"

# Anything else is no option: the run is the usual one on the example.
others=("myfile.dat" "--help --version" "-h --help" "-H" "--Help" "--version=1" "")
zd_on_host posix && others+=("/?")  # a name, as any other
for arguments in "${others[@]}"; do
  folder=$(zd_folder)
  cp "$ZD_HERE/../../examples/null1.dat" "$folder/"
  # shellcheck disable=SC2086  # the words are the arguments; "" is one empty one
  set -f  # /? is a word, not a pattern
  if [ -n "$arguments" ]; then set -- $arguments; else set -- ""; fi
  set +f
  zd_launch 80 25 "$folder" file "$ZD_PROGRAM" "$@"
  zd_wait || continue
  zd_expect "arguments '$arguments': screen" \
    "$(cat "$ZD_HERE/expected/worked_example_80x25.txt")" "$(zd_screen_lines 25)"
  zd_expect "arguments '$arguments': exit status" 0 "$(zd_status)"
  zd_expect "arguments '$arguments': standard output" "" "$(zd_stdout)"
  zd_expect_clean "arguments '$arguments'"
done
zd_finish
