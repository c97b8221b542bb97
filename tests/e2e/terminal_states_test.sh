# States that another program may leave the terminal in change nothing on the
# screen: a scroll region, origin mode with a scroll region, output flags
# that turn CR into LF, a line-drawing set as G0 (as after printing a binary
# file: the ASCII stand-in's headings would turn into lines) and xterm's left
# and right margins (which tmux lacks). Each is set just before the run; the screen is the
# worked example's, and the settings after the run are the ones it found.
# (Insert mode is reset too, but no run could show it: every cell is drawn
# onto blanks, left to right, with nothing after it on its row.)
. "$(dirname "$0")/run_lib.sh"

example=$(cat "$ZD_HERE/expected/worked_example_80x25.txt")
# The example's screen in the ASCII stand-in, as under LC_ALL=C.
ascii_example=$(sed -e 's/Исходный массив/Ishodnyj massiw/' -e 's/Результирующий массив/Rezulxtiru@]ij massiw/' \
  <<<"$example")

# name | sent to the terminal first | stty settings made first | LC_ALL | the screen
cases="
scroll-region|\e[3;8r||C.UTF-8|example
origin-mode|\e[?6h\e[3;20r||C.UTF-8|example
cr-as-lf||ocrnl|C.UTF-8|example
line-drawing-set|\e(0||C|ascii_example
left-and-right-margins|\e[?69h\e[10;60s||C.UTF-8|example
"

while IFS='|' read -r name sequence settings locale shown; do
  [ -n "$name" ] || continue
  folder=$(zd_folder)
  cp "$ZD_HERE/../../examples/null1.dat" "$folder/"
  zd_keep_file "$folder"
  # The shell puts the settings back as it found them for the wrapper's check.
  zd_run 80 25 "$folder" bash --noprofile --norc -c '
    saved=$(stty -g)
    printf "$1" >/dev/tty
    [ -z "$2" ] || stty $2
    stty -g >found
    LC_ALL=$4 "$3" >/dev/tty
    status=$?
    stty -g >left
    stty "$saved"
    exit $status' zd "$sequence" "$settings" "$ZD_PROGRAM" "$locale"
  zd_wait || continue
  zd_expect "$name: screen" "${!shown}" "$(zd_screen_lines 25)"
  # tmux marks a cell drawn in the line-drawing set with SO when it gives escapes.
  if tmux -L "$ZD_SOCKET" capture-pane -p -e | grep -q $'\016'; then
    zd_fail "$name: cells drawn in the line-drawing set"
  fi
  zd_expect "$name: cursor" "0 13" "$(zd_cursor)"
  zd_expect "$name: exit status" 0 "$(zd_status)"
  cmp -s "$folder/found" "$folder/left" || zd_fail "$name: stty -g changed by the run"
  zd_expect_clean "$name"
done <<<"$cases"
zd_finish
