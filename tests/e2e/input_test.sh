# A few shapes of null1.dat, end to end: what both displays show for line ends
# of LF alone, an end-of-text mark inside the file, lines with more and fewer
# than five numbers, and numbers beyond 16 bits (65536 is then a zero that the
# exchange moves) or wider than a field.
. "$(dirname "$0")/run_lib.sh"

z="   0   0   0   0   0"
# name, null1.dat (a printf format), then the source rows and the result rows
# as the screen shows them, separated by |
cases=(
  lf_line_ends
  '7 8 9 0 1\n1 0 2 3 4\n5 6 0 7 8\n9 1 2 0 3\n4 5 6 7 0\n'
  "   7   8   9   0   1|$z|$z|$z|$z|   0   8   9   7   1|$z|$z|$z|$z"

  end_of_text_mark
  '5 0 3 0 7\r\n0 8 1\032 2 4\r\n1 2 0 4 5\r\n'
  "   5   0   3   0   7|   0   8   1   0   0|$z|$z|$z|   0   0   3   5   7|   0   0   1   0   8|$z|$z|$z"

  more_and_fewer_per_line
  '1 0 2\r\n3 4 9 9 9 9 9\r\n5 6 7 8 0 9\r\n  \r\n\r\n0\t1  2\t\t3 4\r\n9 9 9 0\r\n9\r\n'
  "   1   0   2   3   4|   5   6   7   8   0|   0   1   2   3   4|   9   9   9   0   9|$z|   0   1   2   3   4|   5   0   7   8   6|   2   1   0   3   4|   9   9   9   0   9|$z"

  beyond_16_bits_and_wide
  '1 65536 3 4 5\r\n1000 -999 0 -1 32767\r\n40000 0 0 -32769 70000'
  "   1   0   3   4   5|1000-999   0  -132767|-25536   0   0327674464|$z|$z|   0   1   3   4   5|1000   0-999  -132767|-25536   0   0327674464|$z|$z"
)

for ((i = 0; i < ${#cases[@]}; i += 3)); do
  name=${cases[i]}
  IFS='|' read -r -a rows <<<"${cases[i + 2]}"
  folder=$(zd_folder)
  # shellcheck disable=SC2059  # the format is the fixture
  printf "${cases[i + 1]}" >"$folder/null1.dat"
  zd_keep_file "$folder"
  zd_launch 80 25 "$folder" tty
  zd_wait || continue
  zd_expect "$name: screen" "$(zd_display "${rows[@]}")" "$(zd_screen)"
  zd_expect "$name: cursor" "0 13" "$(zd_cursor)"
  zd_expect "$name: exit status" 0 "$(zd_status)"
  zd_expect_clean "$name"
done
zd_finish
