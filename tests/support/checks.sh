# The frame of a test script that makes its checks one by one: a work folder
# of its own, removed at the exit; fail MESSAGE for a check that failed; and
# checks_done last, whose status says whether all passed.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
checks_done() { [ "$failures" -eq 0 ] && echo "all checks passed"; }
