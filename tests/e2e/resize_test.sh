# The terminal resized while the run reads the example from a FIFO fed a byte
# every 0.02 s, or while the terminal holds its output (Ctrl-S) so that the
# first update drawn for 80 columns waits to reach it: what the screen shows
# at the end is what fits of screen memory, which keeps its 80 x 25, never
# wrapped by the terminal: its first columns, and its top rows unless the
# cursor's row would then be hidden; the cursor where the program left it, in
# the terminal's cells.
. "$(dirname "$0")/run_lib.sh"

mapfile -t example <"$ZD_HERE/expected/worked_example_80x25.txt"

# Until FILE is there (with "gone": no longer there); false after 20 s.
zd_wait_for() {
  local waited=0
  until if [ "${2:-}" = gone ]; then [ ! -e "$1" ]; else [ -e "$1" ]; fi; do
    sleep 0.02
    waited=$((waited + 1))
    [ "$waited" -lt 1000 ] || { zd_fail "$name: never ${2:-there}: $1"; return 1; }
  done
}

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
#
# On Windows the program is Wine's process, whose reads of its own hide those
# of the file: there the feed itself says when the program has read all it
# was given (the FIFO is empty again), in the file fed.COUNT. Wine's open of a
# FIFO does not wait for a writer, so the test holds one open until the
# feed's is. And Wine's console keeps its size whatever the pane's: the
# console is resized as well, as a window is, by the program that holds it
# (in_a_console, through the file it is told of). Wine's console keeps escape
# sequences in its buffer as text, so one narrower than a row's sequences and
# characters wraps them where a real console would not: the narrow screen is
# for POSIX alone.
# name                 output   resizes                first  columns  rows  cursor  hosts
cases="
narrower             flowing  15x25@20               0      15       25    0,13    posix
narrower-then-back   flowing  15x25@20,80x25@40      0      80       25    0,13    posix,windows
shorter              flowing  80x10@20               4      80       10    0,9     posix,windows
while-drawing        held     10x25@61               0      10       25    0,13    posix
"

while read -r name output resizes first columns rows cursor hosts; do
  [ -n "$name" ] && zd_on_host "$hosts" || continue
  folder=$(zd_folder)
  mkfifo "$folder/null1.dat"
  if zd_on_host windows; then
    exec 3<>"$folder/null1.dat"
    export IN_A_CONSOLE_RESIZE="Z:$folder/resize"
  fi
  zd_launch 80 25 "$folder" tty
  if [ "$output" = held ]; then
    zd_wait_blocked open && zd_hold_output || continue
  fi
  # The feed holds at each resize's byte count until the file go.COUNT appears.
  perl -e 'my ($folder, $tell, @holds) = @ARGV; open(my $out, ">", "$folder/null1.dat") or die;
    open(my $opened, ">", "$folder/opened") or die;
    local $/;
    my @bytes = split //, <STDIN>;
    for my $at (0 .. $#bytes) {
      if (@holds && $at == $holds[0]) {
        if ($tell) {
          my $left = pack("L", 1);
          select(undef, undef, undef, 0.02)
            while ioctl($out, 0x541B, $left) && unpack("L", $left) > 0;  # FIONREAD
          open(my $fed, ">", "$folder/fed.$at") or die;
        }
        select(undef, undef, undef, 0.02) until -e "$folder/go.$at";
        shift @holds;
      }
      syswrite($out, $bytes[$at]);
      select(undef, undef, undef, 0.02);
    }' "$folder" "$(zd_on_host windows && echo 1 || echo 0)" \
    $(sed 's/[^@]*@\([0-9]*\),*/\1 /g' <<<"$resizes") <"$ZD_HERE/../../examples/null1.dat" &
  feeder=$!
  if zd_on_host windows; then
    until [ -e "$folder/opened" ]; do sleep 0.02; done
    exec 3>&-
  fi
  for resize in ${resizes//,/ }; do
    size=${resize%@*} count=${resize#*@}
    # Held, it draws once the feed is over and its end read.
    [ "$output" = held ] && wait "$feeder"
    if zd_on_host windows; then
      zd_wait_for "$folder/fed.$count" || break
    else
      zd_wait_blocked "drawn $count" || break
    fi
    if zd_on_host windows; then
      echo "${size%x*} ${size#*x}" >"$folder/resize.new"
      mv "$folder/resize.new" "$folder/resize"
      zd_wait_for "$folder/resize" gone || break
    fi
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
