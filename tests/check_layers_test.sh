# tools/check-layers on a copy of the tree below a folder named src, as a
# checkout in ~/src/zerodiag lies: as it is, the layers hold; with a breach
# planted that no include shows (a local declaration), the check fails and
# names it: a call by symbol up a layer, a circle of two units by their
# symbols, a file whose definitions others use without a header of its name.
set -u
root=${1:?usage: $0 source-tree}
. "$(dirname "$0")/support/checks.sh"
tree=$work/src/zerodiag
mkdir -p "$tree"
git -C "$root" ls-files -z --cached --others --exclude-standard |
  tar -C "$root" --null -T - -cf - | tar -C "$tree" -xf -

# check NAME LINE: the native build's check names LINE, or passes for "layers hold".
check() {
  local output status expected=1
  [ "$2" = "layers hold" ] && expected=0
  output=$("$tree/tools/check-layers" native 2>&1)
  status=$?
  if [ "$status" -ne "$expected" ] || ! grep -qF -- "$2" <<<"$output"; then
    fail "$1: exit status $status, expected $expected and the line: $2"
    echo "$output" >&2
  fi
}

# plant FILE LINE TEXT: TEXT after line LINE of src/FILE (0: at its top).
plant() {
  cp "$tree/src/$1" "$work/saved"
  { head -n "$2" "$work/saved"; printf '%b\n' "$3"; tail -n +"$(($2 + 1))" "$work/saved"; } \
    >"$tree/src/$1"
}
unplant() { cp "$work/saved" "$tree/src/$1"; }
at_end() { wc -l <"$tree/src/$1"; }

check "the tree as it is" "layers hold"

plant host/posix/display_sink.cpp "$(at_end host/posix/display_sink.cpp)" \
  'namespace display {\nstruct Display;\nconst Display& displayFor(std::string_view type);\n}\nconst void* planted() { return &display::displayFor("dumb"); }'
check "a call from host/posix/ up into display/" \
  "native: src/host/posix/display_sink.cpp uses display::displayFor"
check "a call up a layer, the layers named" "display/ is a layer above host/"
unplant host/posix/display_sink.cpp

plant host/posix/write_all.cpp "$(at_end host/posix/write_all.cpp)" \
  'namespace host::posix {\nint terminalFd();\nint planted() { return terminalFd(); }\n}'
check "a circle of two host files by their symbols" \
  "native: a circle of objects: host/posix/terminal uses host/posix/write_all"
unplant host/posix/write_all.cpp

printf 'namespace host::posix {\nint planted() { return 1; }\n}\n' >"$tree/src/host/posix/planted.cpp"
plant host/posix/files.cpp "$(at_end host/posix/files.cpp)" \
  'namespace host::posix {\nint planted();\nint usesPlanted() { return planted(); }\n}'
check "a definition used without a header of its name" \
  "native: src/host/posix/planted.cpp: used by host/posix/files, but has no header host/posix/planted.h"
unplant host/posix/files.cpp
rm "$tree/src/host/posix/planted.cpp"

check "the tree as it was again" "layers hold"

checks_done
