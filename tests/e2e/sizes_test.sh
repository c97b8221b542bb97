# A complete run at several terminal sizes, with standard output on the
# terminal and redirected to a file: what the screen and its scrollback hold
# afterwards (on one row or one column every line scrolls into the scrollback,
# and the screen ends with what screen memory holds), the cursor, the exit
# status, nothing on standard output or error, the terminal's settings and
# null1.dat as they were.
. "$(dirname "$0")/run_lib.sh"

example=$ZD_HERE/../../examples/null1.dat
empty=/dev/null

# Wine's console keeps the bytes of an escape sequence in the line it stands
# in, as if they were characters, and so breaks narrow lines that fit: the
# narrow screens are for the POSIX host and the page alone, and Wine's are wide enough for
# the clear's 28 bytes and the first heading in its first line; a page's terminal is at
# least 2 columns wide.
# name            columns rows null1.dat  expected (scrollback, then screen)  cursor history hosts
cases="
worked-80x25      80      25   $example   worked_example_80x25.txt            0,13   0       all
worked-80x10      80      10   $example   worked_example_80x25.txt            0,9    4       all
worked-40x25      40      25   $example   worked_example_80x25.txt            0,13   0       posix,web
worked-48x25      48      25   $example   worked_example_80x25.txt            0,13   0       windows,web
worked-20x25      20      25   $example   worked_example_20x25.txt            0,24   0       posix,web
worked-16x25      16      25   $example   worked_example_16x25.txt            0,24   0       posix,web
worked-80x1       80      1    $example   worked_example_80x1.txt             0,0    13      all
worked-40x1       40      1    $example   worked_example_80x1.txt             0,0    13      posix,web
worked-48x1       48      1    $example   worked_example_80x1.txt             0,0    13      windows,web
worked-1x1        1       1    $example   worked_example_1_column.txt         0,0    249     posix
worked-1x25       1       25   $example   worked_example_1_column.txt         0,24   225     posix
all-zero-80x25    80      25   $empty     all_zero_80x25.txt                  0,13   0       all
"

while read -r name columns rows fixture expected cursor history hosts; do
  [ -n "$name" ] && zd_on_host "$hosts" || continue
  for output in $ZD_OUTPUTS; do
    run="$name, standard output to $output"
    folder=$(zd_folder)
    cp "$fixture" "$folder/null1.dat"
    zd_keep_file "$folder"
    zd_launch "$columns" "$rows" "$folder" "$output"
    zd_wait || continue
    zd_expect "$run: scrollback and screen" "$(cat "$ZD_HERE/expected/$expected")" "$(zd_pane_all)"
    zd_expect "$run: lines in the scrollback" "$history" "$(zd_history_size)"
    zd_expect "$run: cursor" "${cursor/,/ }" "$(zd_cursor)"
    zd_expect "$run: exit status" 0 "$(zd_status)"
    zd_expect "$run: standard output" "" "$(zd_stdout)"
    zd_expect_clean "$run"
  done
done <<<"$cases"
zd_finish
