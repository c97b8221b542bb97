# tools/check-portable on planted sources: a name that some POSIX systems lack
# fails the check where it stands unguarded, and passes inside a guard of its
# own name, of one that comes with it, or of __linux__; comments do not count,
# a path in a string does.
set -u
check=${1:?usage: $0 path-to-check-portable}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# name | the source planted | the line the check must name, or "pass"
while IFS='|' read -r name source expected; do
  [ -n "$name" ] || continue
  rm -rf "$work/posix" && mkdir "$work/posix"
  printf '%b\n' "$source" >"$work/posix/planted.cpp"
  output=$("$check" "$work/posix" 2>&1)
  status=$?
  if [ "$expected" = pass ]; then
    [ $status -eq 0 ] || { echo "FAIL: $name: the check failed: $output" >&2; failures=$((failures + 1)); }
  elif [ $status -eq 0 ] || ! grep -q "planted.cpp:$expected unguarded" <<<"$output"; then
    echo "FAIL: $name: expected planted.cpp:$expected, got (status $status): $output" >&2
    failures=$((failures + 1))
  fi
done <<'TABLE'
unguarded SIGRTMIN|int first = 1;\nint n = SIGRTMIN;|2: SIGRTMIN
unguarded NSIG in a declaration|struct sigaction recorded[NSIG];|1: NSIG
the else of its own guard|#ifdef TCSETS\nint a;\n#else\nint b = TCSETS;\n#endif|4: TCSETS
a guard of another name|#ifdef SIGPWR\nint n = SIGSTKFLT;\n#endif|2: SIGSTKFLT
a negated guard|#if !defined(ECHOCTL)\nint n = ECHOCTL;\n#endif|2: ECHOCTL
a path in a string|const char* p = "/proc/self/fd";|1: /proc
guarded by its name|#ifdef SIGRTMIN\nint n = SIGRTMIN;\n#endif|pass
guarded by defined() among others|#if defined(SIGRTMIN) && defined(SIGRTMAX)\nint n = SIGRTMAX - SIGRTMIN;\n#endif|pass
guarded by the name that comes with it|#ifdef SIGRTMIN\nint n = SIGRTMAX;\n#endif|pass
guarded by __linux__|#if defined(__linux__) && defined(__x86_64__)\nint n = TCSETS;\n#endif|pass
the else of #ifndef|#ifndef SIGIO\nint n = 0;\n#else\nint n = SIGIO;\n#endif|pass
named in comments|// SIGRTMIN and NSIG\n/* sigtimedwait,\n   /proc */ int n = 0;|pass
TABLE

[ $failures -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "all checks passed"
