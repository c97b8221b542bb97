# The program writes no file, in any run: traced with strace, it opens nothing
# for writing and creates nothing (only the terminal and /dev/null are opened
# read-write), changes no file's names, modes or times, and writes only to its
# standard output and the terminal. null1.dat keeps its bytes and its
# modification time, and its folder holds what it held.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/reliability_lib.sh"

example() { cp -p "$RL_EXAMPLE" "$1/"; }
read_only() { example "$1" && chmod 444 "$1/null1.dat"; }
missing() { :; }
malformed() { printf '1 2 x\r\n' >"$1/null1.dat"; }
directory() { mkdir "$1/null1.dat"; }
endless() { ln -s /dev/zero "$1/null1.dat"; }

# What may be seen of the program in the trace: opens, looks, and writes.
judge() {
  awk '
    /^(---|\+\+\+)/ { next }
    { name = $0; sub(/\(.*/, "", name) }
    name ~ /^open(at2?)?$/ {
      path = $0; sub(/^[^"]*"/, "", path); sub(/".*/, "", path)
      fd = $NF
      if ($0 ~ /O_WRONLY|O_CREAT|O_TRUNC|O_APPEND|O_TMPFILE/ ||
          ($0 ~ /O_RDWR/ && path != "/dev/tty" && path != "/dev/null")) print "opened for writing: " $0
      if (path == "/dev/tty" && fd ~ /^[0-9]+$/) tty = fd
      next
    }
    name ~ /^(execve|access|faccessat2?|newfstatat|fstatat64|stat|lstat|statx|readlink(at)?|getcwd|statfs)$/ { next }
    name ~ /^(write|writev|pwrite64|pwritev2?)$/ {
      fd = $0; sub(/^[a-z0-9]*\(/, "", fd); sub(/,.*/, "", fd)
      if (fd != 1 && fd != tty) print "wrote to " fd ": " $0
      next
    }
    { print "changed the file system: " $0 }
  ' "$1"
}

listing() {
  (cd "$1" && stat -c '%n %y' . && ls -lA --full-time && { [ ! -f null1.dat ] || md5sum <null1.dat; })
}

# null1.dat | how the run ends | exit status
while IFS='|' read -r fixture ending status; do
  folder=$(zd_folder)
  notes=$(mktemp -d "$ZD_WORK/notes-XXXXXX")
  "$fixture" "$folder"
  [ "$fixture" = endless ] || listing "$folder" >"$notes/before"
  zd_run 80 25 "$folder" strace -qq -o "$notes/trace" -e \
    'trace=%file,?write,?writev,?pwrite64,?pwritev,?pwritev2,?ftruncate,?fallocate,?fchmod,?fchown,?fchownat,?copy_file_range,?sendfile,?splice' \
    -- "$ZD_PROGRAM"
  if [ "$ending" = Ctrl-C ]; then
    rl_until 10 "$fixture: the program reading" grep -qs null1.dat "$notes/trace"
    zd_keys C-c
  fi
  zd_wait || continue
  zd_expect "$fixture: exit status" "$status" "$(zd_status)"
  zd_expect "$fixture: what the trace shows" "" "$(judge "$notes/trace")"
  grep -q '"null1.dat"' "$notes/trace" || zd_fail "$fixture: the trace does not show the open"
  [ "$fixture" = endless ] || zd_expect "$fixture: the folder and null1.dat" \
    "$(cat "$notes/before")" "$(listing "$folder")"
done <<'TABLE'
example||0
read_only||0
missing||2
malformed||106
directory||5
endless|Ctrl-C|255
TABLE

zd_finish
