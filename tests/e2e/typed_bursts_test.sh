# What users send, at the speed it comes, to a typed null1.dat (a link to the
# terminal): keys and the interrupt key in one write, Enter and Ctrl-D in one
# write, Ctrl-D typed before the program reads, a paste that erases an
# invalid UTF-8 byte or a letter of an 8-bit set, a wide character or a
# combining mark; a paste of 1,000 lines at 255 x 255, all that the run sends
# counted; and a terminal that cannot address the cursor, typed on with an
# erase and a resize. Each write acts as the same keys typed one by one, the
# line and the screen agree, and the run ends with the terminal's settings as
# it found them.
. "$(dirname "$0")/run_lib.sh"
. "$(dirname "$0")/reliability_lib.sh"

lines=('5 0 3 0 7' '0 8 1 2 4' '1 2 0 4 5' '9 0 -12 6 0' '100 0 2 3 -45')
example=$(head -n 13 "$ZD_HERE/expected/worked_example_80x25.txt")

# The bytes of $1, as printf %b reads it, in one write to the pane.
burst() {
  local hex
  hex=$(printf '%b' "$1" | od -An -v -tx1)
  # shellcheck disable=SC2086  # one word a byte
  zd_keys -H $hex
}
# The other four lines, each with its Enter, as one write.
rest='0 8 1 2 4\r1 2 0 4 5\r9 0 -12 6 0\r100 0 2 3 -45\r'

typed_then_example() { printf '%s\n' "${lines[@]}" "$example"; }
first_then_zeros() {
  echo "${lines[0]}"
  zd_display '   5   0   3   0   7' "$zeros" "$zeros" "$zeros" "$zeros" \
    '   0   0   3   5   7' "$zeros" "$zeros" "$zeros" "$zeros"
}
all_zeros() {
  zd_display "$zeros" "$zeros" "$zeros" "$zeros" "$zeros" "$zeros" "$zeros" "$zeros" "$zeros" \
    "$zeros"
}
interrupted() { echo "${lines[0]:0:5}^C"; }
# The two displays' rows of numbers, whatever the headings show as on this
# terminal (the 8-bit sets' letters reach tmux, a UTF-8 terminal, as they are).
numbers() { grep -E '^ +-?[0-9]'; }
zeros='   0   0   0   0   0'

# name | LANG | the write, once the program waits on its first line | the
# screen's first lines, by function, or "numbers" | exit status
cases="
keys and Ctrl-C|C.UTF-8|5 0 3\\x03|interrupted|255
Enter and Ctrl-D|C.UTF-8|5 0 3 0 7\\r\\x04|first_then_zeros|0
an invalid byte erased|C.UTF-8|5 0 3 0 7\\x80\\x7f\\r$rest|typed_then_example|0
a wide character and a combining mark erased|C.UTF-8|5 0 3 0 7\\xe6\\x97\\xa5\\x7f6\\xcc\\x81\\x7f\\r$rest|typed_then_example|0
keys that are no text|C.UTF-8|5 0 3 0\\x1b[D\\x1bOB 7\\r$rest|typed_then_example|0
CP866 Zhe erased|ru_RU.CP866|5 0 3 0 7\\x86\\x7f\\r$rest|numbers|0
CP1251 Yo erased|ru_RU.CP1251|5 0 3 0 7\\xa8\\x7f\\r$rest|numbers|0
ISO-8859-5 Be erased|ru_RU.ISO-8859-5|5 0 3 0 7\\xb1\\x7f\\r$rest|numbers|0
KOI8-R Be erased|ru_RU.KOI8-R|5 0 3 0 7\\xe2\\x7f\\r$rest|numbers|0
"
while IFS='|' read -r name locale keys shown status; do
  [ -n "$name" ] || continue
  folder=$(zd_folder)
  ln -s /dev/tty "$folder/null1.dat"
  zd_launch 80 25 "$folder" file env LANG="$locale" "$ZD_PROGRAM"
  zd_wait_blocked "drawn 0" || continue
  burst "$keys"
  if ! zd_wait 10; then
    zd_keys C-c  # the run still waits for a key: no need for another
    zd_wait 5 || continue
  fi
  if [ "$shown" = numbers ]; then
    zd_expect "$name: the typed line" "${lines[0]}" "$(zd_screen | head -n 1)"
    zd_expect "$name: the displays' numbers" "$(typed_then_example | numbers)" \
      "$(zd_screen | numbers)"
  else
    zd_expect "$name: the screen" "$("$shown")" \
      "$(zd_screen_lines 25 | head -n "$("$shown" | wc -l)")"
  fi
  zd_expect "$name: exit status" "$status" "$(zd_status)"
  zd_expect_clean "$name"
done <<<"$cases"

# Ctrl-D typed before the program reads (the terminal's own line editing
# holds it then): the typed file ends at once.
folder=$(zd_folder)
ln -s /dev/tty "$folder/null1.dat"
zd_launch 80 25 "$folder" file bash -c 'until [ -e typed ]; do sleep 0.02; done; exec "$0"' \
  "$ZD_PROGRAM"
burst '\x04'
: >"$folder/typed"
zd_wait 10
zd_expect "Ctrl-D typed ahead: the screen" "$(all_zeros)" "$(zd_screen_lines 25 | head -n 13)"
zd_expect "Ctrl-D typed ahead: exit status" 0 "$(zd_status)"
zd_expect_clean "Ctrl-D typed ahead"

# A paste of 1,000 lines at 255 x 255: 995 of tabs and blanks, which the
# reader passes over, then the matrix, two rows with words after their
# numbers. What the run sends stays within four times the paste and one
# screen, the largest repaint there is (every cell in three bytes, a line
# end a row).
paste=$ZD_WORK/paste
{
  for ((i = 0; i < 995; i++)); do
    printf '%*s' $((1 + i % 12)) '' | tr ' ' '\t'
    printf '%*s\n' $((i % 7)) ''
  done
  printf '%s\n' "${lines[0]} first" "${lines[1]} second" "${lines[@]:2}"
} >"$paste"
folder=$(zd_folder)
ln -s /dev/tty "$folder/null1.dat"
zd_sent_start 255 255 "$folder" "$ZD_PROGRAM"
zd_wait_blocked "drawn 0"
tmux -L "$ZD_SOCKET" load-buffer "$paste"
tmux -L "$ZD_SOCKET" paste-buffer
zd_sent_end "1,000 lines pasted" "$folder" 60
sent=$(wc -c <"$folder/sent")
bound=$((4 * $(wc -c <"$paste") + 255 * (255 * 3 + 2)))
[ "$sent" -le "$bound" ] || zd_fail "1,000 lines pasted: $sent bytes sent, more than $bound"
zd_expect "1,000 lines pasted: the displays" "$example" \
  "$(zd_screen | grep -A 12 "^$ZD_SOURCE_HEADING")"
zd_expect "1,000 lines pasted: exit status" 0 "$(zd_status)"
zd_expect_clean "1,000 lines pasted"

# A terminal that cannot address the cursor, typed on a line at a time, a
# key erased and the window resized in the middle of a line: on the paper
# (the bytes sent, BS taking the print head back a column) each typed line
# once, ended by CR LF, then the displays' lines.
paper() {
  perl -0777 -ne '
    for my $line (split /\r\n/, $_, -1) {
      my @cells; my $head = 0;
      for my $char (split //, $line) {
        if ($char eq "\b") { $head-- if $head > 0 } else { $cells[$head++] = $char }
      }
      my $text = join "", map { $_ // " " } @cells; $text =~ s/ +$//; print "$text\n";
    }' "$1"
}
folder=$(zd_folder)
ln -s /dev/tty "$folder/null1.dat"
zd_sent_start 80 25 "$folder" env TERM=dumb "$ZD_PROGRAM"
zd_wait_blocked "drawn 0"
burst '5 0 3 0 8'
rl_until 10 "dumb: the line shown while typed" eval '[ "$(zd_screen | head -n 1)" = "5 0 3 0 8" ]'
burst '\x7f7\r'
zd_wait_blocked "drawn 12"
burst '0 8 1'
rl_until 10 "dumb: the second line shown while typed" eval \
  '[ "$(zd_screen | sed -n 2p)" = "0 8 1" ]'
tmux -L "$ZD_SOCKET" resize-window -x 70 -y 25
burst " 2 4\\r${rest#*\\r}"
zd_sent_end dumb "$folder" 10
if grep -q $'\e' "$folder/sent"; then zd_fail "dumb: an escape sequence was sent"; fi
zd_expect "dumb: the paper" "$(typed_then_example)" "$(paper "$folder/sent" | head -n 18)"
zd_expect "dumb: exit status" 0 "$(zd_status)"
zd_expect_clean "dumb"

zd_finish
