# The terminal's character set, as the locale variables name it: the bytes a
# run sends, taken from the pane as the program writes them. Both headings are
# their bytes in that set; no byte from 0x80 to 0x9F, which an 8-bit terminal
# may take for a control, is sent in an 8-bit set; and the bytes, read in that
# set (iconv into UTF-8, replayed in a pane), show the worked example's screen
# with the headings as that set shows them. No locale need be installed: a
# name with a codeset is taken as it stands.
. "$(dirname "$0")/run_lib.sh"
. "$(dirname "$0")/reliability_lib.sh"

ascii_source="Ishodnyj massiw"
ascii_result="Rezulxtiru@]ij massiw"

# name | the locale variables set (all others unset) | the set the bytes are in | headings
cases="
koi8-r|LANG=ru_RU.KOI8-R|KOI8-R|$ZD_SOURCE_HEADING|$ZD_RESULT_HEADING
cp1251|LC_ALL=ru_RU.CP1251 LANG=ru_RU.UTF-8|CP1251|$ZD_SOURCE_HEADING|$ZD_RESULT_HEADING
lc-ctype-before-lang|LC_ALL= LC_CTYPE=uk_UA.koi8u LANG=ru_RU.UTF-8|KOI8-U|$ZD_SOURCE_HEADING|$ZD_RESULT_HEADING
none-set|-|UTF-8|$ZD_SOURCE_HEADING|$ZD_RESULT_HEADING
c-locale|LC_ALL=C LANG=ru_RU.UTF-8|ASCII|$ascii_source|$ascii_result
"

mapfile -t example <"$ZD_HERE/expected/worked_example_80x25.txt"

while IFS='|' read -r name variables set source result; do
  [ -n "$name" ] || continue
  if ! iconv -f UTF-8 -t "$set" </dev/null >/dev/null 2>&1; then
    echo "SKIP: $name: iconv has no $set (the C library's converters are missing)" >&2
    continue
  fi
  [ "$variables" = - ] && variables=
  folder=$(zd_folder)
  cp "$ZD_HERE/../../examples/null1.dat" "$folder/"
  # shellcheck disable=SC2086  # the variables are words of env's command line
  zd_sent_run "$name" "$folder" env -u LC_ALL -u LC_CTYPE -u LANG $variables "$ZD_PROGRAM" ||
    continue
  zd_expect "$name: exit status" 0 "$(zd_status)"

  for heading in "$source" "$result"; do
    LC_ALL=C grep -qF "$(printf '%s' "$heading" | iconv -f UTF-8 -t "$set")" "$folder/sent" ||
      zd_fail "$name: '$heading' not sent in $set"
  done
  if [ "$set" != UTF-8 ] && perl -0777 -ne 'exit(/[\x80-\x9F]/ ? 0 : 1)' "$folder/sent"; then
    zd_fail "$name: a byte from 0x80 to 0x9F sent: $(od -An -tx1 "$folder/sent" | grep -oE ' [89][0-9a-f]' | sort -u | tr -d '\n')"
  fi

  iconv -f "$set" -t UTF-8 "$folder/sent" >"$folder/shown" || zd_fail "$name: not all in $set"
  zd_run 80 25 "$folder" bash --noprofile --norc -c 'stty -opost; cat shown >/dev/tty'
  zd_wait || continue
  zd_expect "$name: the screen, read in $set" \
    "$(printf '%s\n' "$source" "${example[@]:1:6}" "$result" "${example[@]:8}")" \
    "$(zd_screen_lines 25)"
done <<<"$cases"
zd_finish
