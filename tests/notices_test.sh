# notices_test.sh PYTHON NOTICES LIST PROGRAM MAP BUILD SOURCE: the notices of
# PROGRAM from the linker's MAP name each part that LIST gives it, with its
# notices; and a list that leaves out any one of those parts, or names one
# that nothing went in of, fails the build and says which.
set -u
python=$1 notices=$2 list=$3 program=$4 map=$5 build=$6 source=$7
. "$(dirname "$0")/support/checks.sh"

# notices LIST: exit status, then what the script said, for PROGRAM.
notices() {
  local status=0
  "$python" "$notices" "$1" "$program" --version 0.0.0 --licence "$source/LICENSE" --format text \
    --output "$work/NOTICE" --map "$map" --own "$build" --own "$source" >"$work/said" 2>&1 || status=$?
  echo "$status $(cat "$work/said")"
}

parts=$(sed -n "/^\[program $program\]$/,/^\[/s/^parts = //p" "$list")
[ -n "$parts" ] || fail "$list gives $program no parts"
said=$(notices "$list")
[ "$said" = "0 " ] || fail "the list as it is: $said"
for part in $parts; do
  name=$(sed -n "/^\[part $part\]$/,/^\[/s/^name = //p" "$list")
  grep -qxF -- "$name" "$work/NOTICE" || fail "NOTICE has no heading for $part ($name)"
done

# The list with the program's parts changed: each one left out, and one more.
other=$(sed -n 's/^\[part \(.*\)\]$/\1/p' "$list" | grep -vxF -f <(tr ' ' '\n' <<<"$parts") | head -n 1)
cases="$(for part in $parts; do echo "without-$part"; done)
with-$other"
for case in $cases; do
  part=${case#*-}
  if [ "${case%%-*}" = without ]; then
    changed=$(sed "/^\[program $program\]$/,/^\[/s/^parts = .*/parts = $(tr ' ' '\n' <<<"$parts" |
      grep -vxF "$part" | tr '\n' ' ')/" "$list")
    expected="is part $part, which the list does not name for this program"
  else
    changed=$(sed "/^\[program $program\]$/,/^\[/s/^parts = .*/& $part/" "$list")
    expected="the list names $part for this program, but nothing of it went in"
  fi
  echo "$changed" >"$work/parts.ini"
  said=$(notices "$work/parts.ini")
  [ "${said%% *}" = 1 ] && [[ $said == *"$expected"* ]] || fail "$case: '$said', expected exit 1 and '$expected'"
done

checks_done
