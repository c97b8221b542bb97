# The terminal's kind, as TERM names it: one that cannot address the cursor
# gets the worked example's lines as a teletype prints them, with no escape
# sequence; any other gets the terminal display's bytes, the same as ever
# (expected/worked_example_80x25.sent, the bytes of the worked example in UTF-8).
. "$(dirname "$0")/run_lib.sh"
. "$(dirname "$0")/reliability_lib.sh"

mapfile -t example <"$ZD_HERE/expected/worked_example_80x25.txt"

# name | TERM | what is sent
cases="
dumb|dumb|lines
unknown|unknown|lines
xterm|xterm-256color|screen
linux-console|linux|screen
"

while IFS='|' read -r name type expected; do
  [ -n "$name" ] || continue
  folder=$(zd_folder)
  cp "$ZD_HERE/../../examples/null1.dat" "$folder/"
  zd_sent_run "$name" "$folder" env TERM="$type" LANG=C.UTF-8 "$ZD_PROGRAM" || continue
  zd_expect "$name: exit status" 0 "$(zd_status)"
  if [ "$expected" = lines ]; then
    if grep -q $'\e' "$folder/sent"; then zd_fail "$name: an escape sequence was sent"; fi
    zd_expect "$name: the lines sent, each ended by CR LF" \
      "$(printf '%s\r\n' "${example[@]:0:13}")" "$(cat "$folder/sent")"
  else
    cmp -s "$folder/sent" "$ZD_HERE/expected/worked_example_80x25.sent" ||
      zd_fail "$name: the bytes sent differ from expected/worked_example_80x25.sent"
  fi
done <<<"$cases"
zd_finish
