# The examples of the manual page and the README, taken from the files
# themselves and run as they say: each null1.dat written (CR LF line ends, or
# LF for "file-lf"), the commands run in bash in an 80 x 25 terminal with the
# built program as "zerodiag", and the screen they leave held against the
# screen shown. In the manual a block follows a comment
#   .\" example file|file-lf|run|screen
# and in the README a fenced block follows  <!-- example run|screen -->.
#
# With ZD_README_BLOCKS=1 it runs instead every ```sh block of the README, in
# order, as a reader would on a fresh clone: each block in bash -e from the top
# of a scratch clone of the committed tree (what is not committed is not
# tried), with HOME in the scratch folder and no terminal. A block after
#   <!-- not run by the tests: REASON -->
# is skipped and named (it needs root and changes the system, or it is the
# tests themselves).
. "$(dirname "$0")/run_lib.sh"

root=$ZD_HERE/../..
mkdir -p "$ZD_WORK/bin"
ln -s "$ZD_PROGRAM" "$ZD_WORK/bin/zerodiag"

# Prints each marked block as "@kind" and its lines; roff escapes undone.
manual_blocks() {
  awk '
    /^\.\\" example / { kind = $3; next }
    kind != "" && /^\.nf/ { print "@" kind; inside = 1; next }
    inside && /^\.fi/ { inside = 0; kind = ""; next }
    inside {
      gsub(/\\-/, "-"); gsub(/\\\(aq/, "\047"); gsub(/\\&/, ""); gsub(/\\e/, "\\")
      print
    }' "$1"
}
readme_blocks() {
  awk '
    /^<!-- example [a-z-]+ -->$/ { kind = $3; next }
    kind != "" && /^```/ { print "@" kind; inside = 1; kind = ""; next }
    inside && /^```/ { inside = 0; next }
    inside { print }' "$1"
}

source= examples= kind= block= file= ending= commands=

# Takes the block just read: a file or commands are kept for the example's
# screen, which runs it.
take_block() {
  case $kind in
    file) file=$block ending=$'\r\n' ;;
    file-lf) file=$block ending=$'\n' ;;
    run) commands=$(sed 's/^\$ //' <<<"$block") ;;
    screen) run_example ;;
  esac
  block=
}

run_example() {
  local folder line
  examples=$((examples + 1))
  folder=$(zd_folder)
  if [ -n "$file" ]; then
    while IFS= read -r line; do printf '%s%s' "$line" "$ending"; done <<<"${file%$'\n'}" \
      >"$folder/null1.dat"
  fi
  zd_launch 80 25 "$folder" tty env HOME="$folder" PATH="$ZD_WORK/bin:$PATH" \
    bash --noprofile --norc -c "$commands"
  zd_wait && zd_expect "$source, example $examples: the screen" "${block%$'\n'}" "$(zd_screen)"
  file= commands=
}

# run_examples SOURCE: every example in the blocks on standard input.
run_examples() {
  local line
  source=$1 examples=0
  while IFS= read -r line; do
    if [[ $line == @* ]]; then
      take_block
      kind=${line#@}
    else
      block+=$line$'\n'
    fi
  done
  take_block
  kind=
  [ "$examples" -gt 0 ] || zd_fail "$source: no example found"
  echo "$source: $examples example(s) run"
}

# Prints each ```sh block as "@run" and its lines, or as "@skip REASON".
readme_command_blocks() {
  awk '
    /^<!-- not run by the tests: .* -->$/ { skip = $0; sub(/^<!-- not run by the tests: /, "", skip); sub(/ -->$/, "", skip); next }
    !inside && /^```sh$/ { print (skip != "" ? "@skip " skip : "@run"); inside = 1; skip = ""; next }
    !inside && /^```/ { inside = 2; skip = ""; next }
    inside && /^```$/ { inside = 0; next }
    inside == 1 { print }' "$1"
}

run_readme_blocks() {
  local clone=$ZD_WORK/clone home=$ZD_WORK/home number=0 line block= heading=
  mkdir -p "$home"
  git clone -q "$root" "$clone" || { zd_fail "git clone of $root"; return; }
  run_block() {
    [ -n "$heading" ] || return 0
    number=$((number + 1))
    if [[ $heading == "@skip "* ]]; then
      echo "README block $number skipped (${heading#@skip }): $(head -n 1 <<<"$block")"
    else
      echo "README block $number: $(head -n 1 <<<"$block")"
      (cd "$clone" && HOME=$home setsid -w bash -e -c "$block" </dev/null >"$ZD_WORK/block.log" 2>&1) ||
        zd_fail "README block $number failed: $block$(tail -n 20 "$ZD_WORK/block.log")"
    fi
    block=
  }
  while IFS= read -r line; do
    if [[ $line == @run || $line == "@skip "* ]]; then
      run_block
      heading=$line
    else
      block+=$line$'\n'
    fi
  done < <(readme_command_blocks "$clone/README.md")
  run_block
  [ "$number" -gt 0 ] || zd_fail "README.md: no sh block found"
}

if [ "${ZD_README_BLOCKS:-0}" = 1 ]; then
  run_readme_blocks
else
  run_examples doc/zerodiag.1 < <(manual_blocks "$root/doc/zerodiag.1")
  run_examples README.md < <(readme_blocks "$root/README.md")
fi
zd_finish
