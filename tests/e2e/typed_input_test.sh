# null1.dat a symlink to the terminal (/dev/tty, or /dev/stdin where that is
# the terminal): the matrix is typed, line by line, as the console reads a line. Each line shows while it is typed (a Backspace takes
# back its last character), the Enter ends it, and the typed lines stay on the
# screen above both displays, as DOS leaves them. The run ends with 0 and the
# terminal's settings as it found them.
. "$(dirname "$0")/run_lib.sh"
. "$(dirname "$0")/reliability_lib.sh"

# Typed as they stand, but for the first: 8, Backspace, 7 in its last place.
lines=('5 0 3 0 7' '0 8 1 2 4' '1 2 0 4 5' '9 0 -12 6 0' '100 0 2 3 -45')

last_line_is() { [ "$(zd_screen | grep . | tail -n 1)" = "$1" ]; }

for terminal in /dev/tty /dev/stdin; do
  folder=$(zd_folder)
  ln -s "$terminal" "$folder/null1.dat"
  zd_launch 80 25 "$folder" file
  taken=0  # bytes of the lines the program has read
  for line in "${lines[@]}"; do
    # The terminal echoes only while the program waits for a line, not while
    # it takes in the one before.
    zd_wait_blocked "drawn $taken" || break
    if [ "$line" = "${lines[0]}" ]; then
      zd_keys -l "${line%7}8" && zd_keys BSpace && zd_keys -l 7
    else
      zd_keys -l "$line"
    fi
    rl_until 10 "$terminal: '$line' shown while typed" last_line_is "$line"
    zd_keys Enter
    taken=$((taken + ${#line} + 1))
  done
  zd_wait
  zd_expect "$terminal: the screen" \
    "$(printf '%s\n' "${lines[@]}"; head -n 13 "$ZD_HERE/expected/worked_example_80x25.txt")" \
    "$(zd_screen_lines 25 | head -n 18)"
  zd_expect "$terminal: cursor" "0 18" "$(zd_cursor)"
  zd_expect "$terminal: exit status" 0 "$(zd_status)"
  zd_expect "$terminal: standard output" "" "$(zd_stdout)"
  zd_expect_clean "$terminal"
done
zd_finish
