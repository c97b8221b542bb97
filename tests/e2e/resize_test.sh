# The terminal resized while the run reads the example from a FIFO fed a byte
# every 0.02 s, or while the terminal holds its output (Ctrl-S) so that the
# first update drawn for 80 columns waits to reach it: what the screen shows
# at the end is what fits of screen memory, which keeps its 80 x 25, never
# wrapped by the terminal: its first columns, and its top rows unless the
# cursor's row would then be hidden; the cursor where the program left it, in
# the terminal's cells.
. "$(dirname "$0")/run_lib.sh"

mapfile -t example <"$ZD_HERE/expected/worked_example_80x25.txt"

# The rows of screen memory from FIRST on, cut to COLUMNS, trailing blanks trimmed.
clipped() {
  local first=$1 count=$2 columns=$3 row line
  for ((row = first; row < first + count; row++)); do
    line=${example[row]:-}
    line=${line:0:columns}
    echo "${line%"${line##*[! ]}"}"
  done
}

# Each resize, COLUMNSxROWS@BYTES, is made once the program has read BYTES of
# the file (all 61: it waits to draw); the expected screen is the clipped rows
# FIRST to FIRST + ROWS - 1.
# name                 output   resizes                first  columns  rows  cursor
cases="
narrower             flowing  15x25@20               0      15       25    0,13
narrower-then-back   flowing  15x25@20,80x25@40      0      80       25    0,13
shorter              flowing  80x10@20               4      80       10    0,9
while-drawing        held     10x25@61               0      10       25    0,13
"

while read -r name output resizes first columns rows cursor; do
  [ -n "$name" ] || continue
  folder=$(zd_folder)
  mkfifo "$folder/null1.dat"
  zd_launch 80 25 "$folder" tty
  if [ "$output" = held ]; then
    zd_wait_blocked open && zd_hold_output || continue
  fi
  # The feed holds at each resize's byte count until the file go.COUNT appears.
  perl -e 'my ($folder, @holds) = @ARGV; open(my $out, ">", "$folder/null1.dat") or die;
    local $/;
    my @bytes = split //, <STDIN>;
    for my $at (0 .. $#bytes) {
      if (@holds && $at == $holds[0]) {
        select(undef, undef, undef, 0.02) until -e "$folder/go.$at";
        shift @holds;
      }
      syswrite($out, $bytes[$at]);
      select(undef, undef, undef, 0.02);
    }' "$folder" $(sed 's/[^@]*@\([0-9]*\),*/\1 /g' <<<"$resizes") \
    <"$ZD_HERE/../../examples/null1.dat" &
  feeder=$!
  for resize in ${resizes//,/ }; do
    size=${resize%@*} count=${resize#*@}
    # Held, it draws once the feed is over and its end read.
    [ "$output" = held ] && wait "$feeder"
    zd_wait_blocked "drawn $count" || break
    tmux -L "$ZD_SOCKET" resize-window -x "${size%x*}" -y "${size#*x}"
    : >"$folder/go.$count"
  done
  [ "$output" = held ] && zd_keys C-q
  zd_wait
  wait "$feeder" 2>/dev/null  # unless waited for already
  zd_expect "$name: the screen" "$(clipped "$first" "$rows" "$columns")" "$(zd_screen)"
  zd_expect "$name: cursor" "${cursor/,/ }" "$(zd_cursor)"
  zd_expect "$name: exit status" 0 "$(zd_status)"
  zd_expect_clean "$name"
done <<<"$cases"
zd_finish
