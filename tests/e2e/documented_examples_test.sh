# The examples of the manual page and the README, taken from the files
# themselves and run as they say: each null1.dat written (CR LF line ends, or
# LF for "file-lf"), the commands run in bash in an 80 x 25 terminal with the
# built program as "zerodiag", and the screen they leave held against the
# screen shown. In the manual a block follows a comment
#   .\" example file|file-lf|run|screen
# and in the README a fenced block follows  <!-- example run|screen -->.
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

run_examples doc/zerodiag.1 < <(manual_blocks "$root/doc/zerodiag.1")
run_examples README.md < <(readme_blocks "$root/README.md")
zd_finish
