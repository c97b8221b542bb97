# windows_package_test.sh OBJDUMP ZERODIAG.EXE CPACKCONFIG FOLDER: the program
# imports from the system's own DLLs alone and carries its version and its
# manifest, and `cpack` makes a ZIP of FOLDER
# holding the program, its texts and the example null1.dat, nothing else; the
# texts end their lines with CR LF alone, as Windows' own do, and are plain:
# README.txt ASCII, MANUAL.txt UTF-8, neither with escape sequences or
# overstriking.
set -euo pipefail
objdump=$1 program=$2 config=$3 folder=$4
. "$(dirname "$0")/support/checks.sh"

imports=$("$objdump" -p "$program" | sed -n 's/^.*DLL Name: //p' | sort | tr '\n' ' ')
[ "$imports" = "KERNEL32.dll msvcrt.dll " ] || fail "the program imports from: $imports"

cpack --config "$config" -G ZIP -B "$work" >/dev/null
held=$(unzip -Z1 "$work/$folder.zip" | sort | tr '\n' ' ')
expected=""
for name in LICENSE.txt MANUAL.txt README.txt null1.dat zerodiag.exe; do
  expected+="$folder/$name "
done
[ "$held" = "$expected" ] || fail "the ZIP holds: $held"
unzip -q "$work/$folder.zip" -d "$work"

# The program as shipped says what it is: a version resource with the
# project's version, and a manifest.
shipped=$work/$folder/zerodiag.exe
"$objdump" -h "$shipped" | grep -q ' \.rsrc ' || fail "zerodiag.exe: no resources"
version=${folder#zerodiag-}
version=${version%%-*}
resource=$(strings -el "$shipped")
for field in "ProductName zerodiag" "ProductVersion $version" "FileVersion $version" \
  "OriginalFilename zerodiag.exe"; do
  grep -A1 -x "${field%% *}" <<<"$resource" | grep -qx "${field#* }" ||
    fail "zerodiag.exe: no ${field%% *} ${field#* }"
done
grep -q "^Copyright (c) 2026 the zerodiag authors" <<<"$resource" || fail "zerodiag.exe: no copyright"
for setting in longPathAware '8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a' asInvoker; do
  grep -q -- "$setting" "$shipped" || fail "zerodiag.exe: the manifest lacks $setting"
done

# Every LF after a CR, every CR before an LF, and the last line ended.
crlf_only() {
  local lf crlf cr
  lf=$(tr -cd '\n' <"$1" | wc -c)
  cr=$(tr -cd '\r' <"$1" | wc -c)
  crlf=$(grep -c $'\r$' "$1" || true)
  [ "$lf" -gt 0 ] && [ "$lf" -eq "$cr" ] && [ "$crlf" -eq "$lf" ] && [ "$(tail -c 2 "$1" | od -An -c | tr -d ' ')" = '\r\n' ]
}
for name in LICENSE.txt MANUAL.txt README.txt null1.dat; do
  crlf_only "$work/$folder/$name" || fail "$name: not CR LF line ends alone"
  ! grep -q $'[\x08\x1b]' "$work/$folder/$name" || fail "$name: escape sequences or overstriking"
done
LC_ALL=C grep -q $'[\x80-\xff]' "$work/$folder/README.txt" && fail "README.txt: not ASCII"
iconv -f UTF-8 -t UTF-8 "$work/$folder/MANUAL.txt" >/dev/null || fail "MANUAL.txt: not UTF-8"
grep -qE "zerodiag +- +move +the +rightmost +zero" "$work/$folder/MANUAL.txt" ||
  fail "MANUAL.txt: not the manual of this program"
grep -q "Set-Content -Path null1.dat -Encoding Ascii" "$work/$folder/README.txt" ||
  fail "README.txt: no way to make null1.dat in PowerShell"
cmp -s "$work/$folder/null1.dat" "$(dirname "$0")/../examples/null1.dat" ||
  fail "null1.dat: not the example"

checks_done
