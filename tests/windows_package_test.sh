# windows_package_test.sh OBJDUMP ZERODIAG.EXE CPACKCONFIG FOLDER: the program
# imports from the system's own DLLs alone, and `cpack` makes a ZIP of FOLDER
# holding the program, the README and the licence, nothing else.
set -euo pipefail
objdump=$1 program=$2 config=$3 folder=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

imports=$("$objdump" -p "$program" | sed -n 's/^.*DLL Name: //p' | sort | tr '\n' ' ')
if [ "$imports" != "KERNEL32.dll msvcrt.dll " ]; then
  echo "FAIL: the program imports from: $imports" >&2
  failures=$((failures + 1))
fi

cpack --config "$config" -G ZIP -B "$work" >/dev/null
held=$(unzip -Z1 "$work/$folder.zip" | sort | tr '\n' ' ')
if [ "$held" != "$folder/LICENSE.txt $folder/README.txt $folder/zerodiag.exe " ]; then
  echo "FAIL: the ZIP holds: $held" >&2
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "all checks passed"
