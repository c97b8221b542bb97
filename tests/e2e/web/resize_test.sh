# The page's window resized during a run whose null1.dat is typed in its
# terminal, between two lines: the terminal follows the window, and the run
# takes it as a resize. The screen at the end is what fits of screen memory
# (the typed lines above both displays, 80 x 25, never wrapped by the
# terminal): its first columns and rows; the cursor where the program left it.
. "$(dirname "$0")/../run_lib.sh"

lines=('5 0 3 0 7' '0 8 1 2 4' '1 2 0 4 5' '9 0 -12 6 0' '100 0 2 3 -45')

# Screen memory's rows FIRST to FIRST + ROWS - 1 cut to COLUMNS characters,
# trailing blanks trimmed.
clipped() {
  local first=$1 columns=$2 rows=$3 line
  { printf '%s\n' "${lines[@]}"; head -n 13 "$ZD_HERE/expected/worked_example_80x25.txt"; } |
    tail -n "+$((first + 1))" | head -n "$rows" | while IFS= read -r line; do
      line=${line:0:columns}
      echo "${line%"${line##*[! ]}"}"
    done
}

# The window is resized once the program has taken AFTER lines; the screen
# shows screen memory's rows from FIRST, so that the cursor's row (18) shows.
# name         after  columns rows  first  cursor
cases="
narrower       2      15      25    0      0,18
wider          2      40      25    0      0,18
shorter        3      80      12    7      0,11
"

while read -r name after columns rows first cursor; do
  [ -n "$name" ] || continue
  folder=$(zd_folder)
  ln -s /dev/tty "$folder/null1.dat"
  zd_launch 80 25 "$folder" tty
  for ((n = 0; n < ${#lines[@]}; n++)); do
    zd_wait_blocked "drawn $n" || break
    [ "$n" = "$after" ] && { zd_keys resize "$columns" "$rows" || break; }
    zd_keys -l "${lines[n]}" && zd_keys Enter || break
  done
  zd_wait || continue
  zd_expect "$name: the screen" "$(clipped "$first" "$columns" "$rows")" "$(zd_screen)"
  zd_expect "$name: cursor" "${cursor/,/ }" "$(zd_cursor)"
  zd_expect "$name: exit status" 0 "$(zd_status)"
done <<<"$cases"
zd_finish
