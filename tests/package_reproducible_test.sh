# package_reproducible_test.sh CPACKCONFIG GENERATOR PROGRAM: two cpack runs
# with the program built anew between them (its time changed) give the same
# package, byte for byte: every time inside is the last commit's.
set -euo pipefail
config=$1 generator=$2 program=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# pack FOLDER: the one package cpack makes there.
pack() {
  cpack --config "$config" -G "$generator" -B "$1" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; exit 1; }
  find "$1" -maxdepth 1 -type f \( -name '*.deb' -o -name '*.zip' \) | head -n 1
}

first=$(pack "$work/first")
sleep 1
touch "$program"
second=$(pack "$work/second")
if [ -z "$first" ] || [ -z "$second" ]; then
  echo "FAIL: cpack -G $generator made no package" >&2
  exit 1
fi
if ! cmp -s "$first" "$second"; then
  echo "FAIL: two packages differ: $(sha256sum "$first" "$second" | tr '\n' ' ')" >&2
  exit 1
fi
echo "the same $(basename "$first") twice: $(sha256sum <"$first" | cut -c1-16)..."
