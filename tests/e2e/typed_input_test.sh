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

# What the user types beyond plain lines. Each step: "line:TEXT" (TEXT and
# Enter), "text:TEXT" (TEXT alone), "key:NAME" (a key as tmux names it),
# "edited:TEXT" (the line now shows TEXT), "resize:COLUMNSxROWS"; each typing
# waits for the program's read first, and each TEXT shows at the screen's last
# line before the next step. The screen's first lines and the exit status are
# then those of the row: a long line ends at its own Enter with nothing more
# to press, one end of file (Ctrl-D) ends the whole text, as does the DOS
# console's (Ctrl-Z, then Enter), the interrupt key leaves what was typed with
# ^C after it, Ctrl-U and Ctrl-W take back the line and its last word, keys
# that are no text put nothing into the line, a resize hides nothing of a
# half-typed line. The POSIX host and the page edit the line themselves; the
# Windows console edits its own, and these are not its rows.
long_line="${lines[4]}$(printf '%114s' '')"  # 127 characters: with the line end, the buffer's size
example_typed() { printf '%s\n' "${lines[@]:0:4}" "${lines[4]}" ""; head -n 13 "$ZD_HERE/expected/worked_example_80x25.txt"; }
typed_then_example() { printf '%s\n' "${lines[@]}"; head -n 13 "$ZD_HERE/expected/worked_example_80x25.txt"; }
zeros='   0   0   0   0   0'
first_then_zeros() {
  echo "${lines[0]}"
  zd_display '   5   0   3   0   7' "$zeros" "$zeros" "$zeros" "$zeros" \
    '   0   0   3   5   7' "$zeros" "$zeros" "$zeros" "$zeros"
}
interrupted() { printf '%s\n' "${lines[0]}" "${lines[1]:0:3}^C"; }
# The end-of-file mark stays on the screen in its line, as the typed line
# shows every control key on every host: a caret, then its letter.
first_then_mark() {
  echo "${lines[0]}"
  echo "^Z"
  zd_display '   5   0   3   0   7' "$zeros" "$zeros" "$zeros" "$zeros" \
    '   0   0   3   5   7' "$zeros" "$zeros" "$zeros" "$zeros"
}

# name | steps, separated by "|" | the screen's first lines, by function | exit status | hosts
cases="
long-last-line|line:${lines[0]}|line:${lines[1]}|line:${lines[2]}|line:${lines[3]}|line:$long_line|example_typed|0|posix,web
end-of-file|line:${lines[0]}|key:C-d|first_then_zeros|0|posix,web
end-of-file-mark|line:${lines[0]}|key:C-z|key:Enter|first_then_mark|0|web
interrupt-key|line:${lines[0]}|text:${lines[1]:0:3}|key:C-c|interrupted|255|posix,web
line-and-word-erased|text:9 9 9|key:C-u|edited:|text:${lines[0]}x|key:C-w|edited:${lines[0]% *} |text:${lines[0]##* }|key:Enter|line:${lines[1]}|line:${lines[2]}|line:${lines[3]}|line:${lines[4]}|typed_then_example|0|posix,web
keys-that-are-no-text|text:${lines[0]% *}|key:Up|key:Left|key:F1|key:Home|text: ${lines[0]##* }|key:Enter|line:${lines[1]}|line:${lines[2]}|line:${lines[3]}|line:${lines[4]}|typed_then_example|0|web
resized|line:${lines[0]}|text:${lines[1]:0:3}|resize:70x25|text:${lines[1]:3}|key:Enter|line:${lines[2]}|line:${lines[3]}|line:${lines[4]}|typed_then_example|0|posix
"

while IFS= read -r row; do
  [ -n "$row" ] || continue
  IFS='|' read -r -a fields <<<"$row"
  name=${fields[0]} status=${fields[-2]} shown=${fields[-3]}
  zd_on_host "${fields[-1]}" || continue
  folder=$(zd_folder)
  ln -s /dev/tty "$folder/null1.dat"
  zd_launch 80 25 "$folder" file
  taken=0 typed=
  for step in "${fields[@]:1:${#fields[@]}-4}"; do
    kind=${step%%:*} what=${step#*:}
    case $kind in
      line | text)
        zd_wait_blocked "drawn $taken" || break
        zd_keys -l "$what"
        typed+=$what
        rl_until 10 "$name: '$typed' shown while typed" last_line_is "${typed%"${typed##*[! ]}"}" || break
        ;;
      key) zd_keys "$what" ;;
      edited)
        typed=$what
        rl_until 10 "$name: the line shows '$typed'" last_line_is "${typed%"${typed##*[! ]}"}" || break
        ;;
      resize)
        tmux -L "$ZD_SOCKET" resize-window -x "${what%x*}" -y "${what#*x}"
        rl_until 10 "$name: '$typed' shown after the resize" last_line_is "$typed" || break
        ;;
    esac
    if [ "$kind" = line ] || [ "$what" = Enter ]; then
      [ "$kind" = line ] && zd_keys Enter
      taken=$((taken + ${#typed} + 1)) typed=
    fi
  done
  # The whole wait, as slow as a run under an emulator on a loaded machine
  # may be: a key pressed too soon would end a run that was about to end.
  if ! zd_wait; then
    zd_keys C-c  # the run still waits for a key: no need for another
    zd_wait 5 || continue
  fi
  zd_expect "$name: the screen" "$("$shown")" "$(zd_screen_lines 25 | head -n "$("$shown" | wc -l)")"
  zd_expect "$name: exit status" "$status" "$(zd_status)"
  zd_expect "$name: standard output" "" "$(zd_stdout)"
  zd_expect_clean "$name"
done <<<"$cases"
zd_finish
