# States that another program may leave the terminal in change nothing on the
# screen: a scroll region, origin mode with a scroll region, and output flags
# that turn CR into LF. Each is set just before the run; the screen is the
# worked example's, and the settings after the run are the ones it found.
# (Insert mode is reset too, but no run could show it: every cell is drawn
# onto blanks, left to right, with nothing after it on its row.)
. "$(dirname "$0")/run_lib.sh"

# name | sent to the terminal first | stty settings made first
cases="
scroll-region|\e[3;8r|
origin-mode|\e[?6h\e[3;20r|
cr-as-lf||ocrnl
"

while IFS='|' read -r name sequence settings; do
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
    "$3" >/dev/tty
    status=$?
    stty -g >left
    stty "$saved"
    exit $status' zd "$sequence" "$settings" "$ZD_PROGRAM"
  zd_wait || continue
  zd_expect "$name: screen" "$(cat "$ZD_HERE/expected/worked_example_80x25.txt")" "$(zd_screen_lines 25)"
  zd_expect "$name: cursor" "0 13" "$(zd_cursor)"
  zd_expect "$name: exit status" 0 "$(zd_status)"
  cmp -s "$folder/found" "$folder/left" || zd_fail "$name: stty -g changed by the run"
  zd_expect_clean "$name"
done <<<"$cases"
zd_finish
