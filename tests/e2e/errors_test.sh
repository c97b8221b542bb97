# Runs that stop with a run-time error: the screen is cleared and holds
# nothing but the message (at the cursor when standard output is the terminal,
# as exactly those 33 bytes when it is a file), the exit status is the code,
# and the terminal's settings and null1.dat are as they were.
. "$(dirname "$0")/run_lib.sh"

# The unreadable file must be refused to the user, which root never is. That
# user runs a copy of the program, as the checkout may be closed to others
# (mode 700); under an emulator, a copy of the program the emulator runs,
# which its wrapper names in the build folder.
nobody=()
if [ "$(id -u)" -eq 0 ]; then
  as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  if [ -n "${ZD_EMULATOR:-}" ]; then
    install -m 755 "$ZD_EMULATED" "$ZD_WORK/zerodiag"
    # shellcheck disable=SC2206  # the emulator's command is its words
    nobody=("${as_nobody[@]}" $ZD_EMULATOR_COMMAND "$ZD_WORK/zerodiag")
  else
    install -m 755 "$ZD_PROGRAM" "$ZD_WORK/zerodiag"
    nobody=("${as_nobody[@]}" "$ZD_WORK/zerodiag")
  fi
fi

# Each makes null1.dat in folder $1 and may set the command that runs the program (runner).
missing() { :; }
bad_first() { printf 'x1 0 0 0 0\r\n' >"$1/null1.dat"; }
bad_seventh() { printf '1 2 3 4 5\r\n6 7. 8 9 0\r\n' >"$1/null1.dat"; }
dangling_link() { ln -s nowhere.dat "$1/null1.dat"; }
link_loop() { ln -s null1.dat "$1/null1.dat"; }
# A link to a name longer than any the file system takes (255 bytes).
name_too_long() { ln -s "$(printf 'n%.0s' {1..300})" "$1/null1.dat"; }
directory() { mkdir "$1/null1.dat"; }
unreadable() {
  printf '0 0 0 0 0\r\n' >"$1/null1.dat"
  chmod 000 "$1/null1.dat"
  [ ${#nobody[@]} -gt 0 ] && runner=("${nobody[@]}")
}
read_fault() { ln -s /proc/self/mem "$1/null1.dat"; }  # EIO at offset 0
# Another Windows program holds the file open and shares it with nobody.
holder=
held_open() {
  local waited=0
  printf '1 2 3 4 5\r\n' >"$1/null1.dat"
  (cd "$1" && exec "$ZD_WINE_RUN" "$ZD_HOLDER" null1.dat >held) &
  holder=$!
  until grep -q held "$1/held" 2>/dev/null; do
    sleep 0.02
    waited=$((waited + 1))
    [ "$waited" -lt 1000 ] || { zd_fail "the file was never held"; return; }
  done
}

# Windows' own errors for a name too long, an invalid name and a bad network
# path, which Wine never gives, are rows of the unit tests' table of errors.
# setup         code location  hosts
cases="
missing         2    0000:0010  all
bad_first       106  0000:0020  all
bad_seventh     106  0000:0020  all
dangling_link   2    0000:0010  posix
link_loop       3    0000:0010  posix,windows
name_too_long   3    0000:0010  posix
directory       5    0000:0010  posix,windows
unreadable      5    0000:0010  posix
read_fault      161  0000:0020  posix
held_open       5    0000:0010  windows
"

while read -r setup code location hosts; do
  [ -n "$setup" ] && zd_on_host "$hosts" || continue
  message=$(printf 'Runtime error %03d at %s.' "$code" "$location")
  for output in $ZD_OUTPUTS; do
    run="$setup, standard output to $output"
    folder=$(zd_folder)
    runner=("$ZD_PROGRAM")
    "$setup" "$folder"
    zd_keep_file "$folder"
    ZD_DIRTY=1 zd_launch 80 25 "$folder" "$output" "${runner[@]}"
    zd_wait || continue
    if [ "$output" = tty ]; then
      zd_expect "$run: screen" "$message" "$(zd_screen)"
      zd_expect "$run: cursor after the message" "0 1" "$(zd_cursor)"
    else
      zd_expect "$run: screen" "" "$(zd_screen)"
      zd_expect "$run: cursor" "0 0" "$(zd_cursor)"
      zd_expect "$run: standard output" "$(printf '%s\r\n' "$message" | od -An -c)" \
        "$(od -An -c "$ZD_RUN/stdout")"
    fi
    zd_expect "$run: exit status" "$code" "$(zd_status)"
    zd_expect_clean "$run"
    [ -n "$holder" ] && kill "$holder" && wait "$holder" 2>/dev/null
    holder=
  done
done <<<"$cases"
zd_finish
