# release_test.sh DIST: the release in DIST (tools/release) tried as its users
# would: the files packaging/parts.ini lists and SHA256SUMS checking them; each
# tarball unpacked into an empty folder, each Debian package unpacked with
# dpkg-deb -x, the ZIP unpacked, and the program of each run there on the
# worked example in an 80 x 25 tmux pane (under qemu-user for another
# machine's, in Wine's console for zerodiag.exe): it must draw the worked
# example and exit 0, and --version must say the release's version. Each
# package lintian-clean, its version the release's; the native one installed
# with dpkg -i and removed again (as root, where no zerodiag is installed
# yet). The page opened from DIST in headless Chromium and Run pressed: the
# same screen, exit status 0, and the version it shows. The source unpacked
# and built. Every artefact's notices name the parts the list says it holds.
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
dist=$(cd "${1:?usage: release_test.sh DIST}" && pwd)
. "$here/e2e/run_lib.sh" "$dist"
parts=$root/packaging/parts.ini
expected_screen=$(cat "$here/e2e/expected/worked_example_80x25.txt")

passed=0
failed=0
# check NAME EXPECTED ACTUAL
check() {
  if [ "$2" = "$3" ]; then
    passed=$((passed + 1))
    echo "ok: $1"
  else
    failed=$((failed + 1))
    echo "FAIL: $1" >&2
    diff <(printf '%s\n' "$2") <(printf '%s\n' "$3") | head -n 20 >&2
  fi
}

# The source archive is the one without a system in its name.
source_archive=$(cd "$dist" && ls zerodiag-*.tar.gz | grep -v -- '-linux-' | head -n 1)
version=${source_archive#zerodiag-}
version=${version%.tar.gz}

echo "== the files of zerodiag $version"
expected=$( (python3 "$root/cmake/notices.py" "$parts" --artefacts "$version" | cut -d' ' -f1
  printf '%s\n' RELEASE-NOTES.md SHA256SUMS) | LC_ALL=C sort)
check "the files packaging/parts.ini lists" "$expected" "$(ls "$dist" | LC_ALL=C sort)"
check "SHA256SUMS lists every other file" "$(grep -vx SHA256SUMS <<<"$expected")" \
  "$(sed 's/^[0-9a-f]\{64\}  //' "$dist/SHA256SUMS")"
check "sha256sum -c SHA256SUMS" "0" "$(cd "$dist" && sha256sum --strict --quiet -c SHA256SUMS >&2; echo $?)"
check "RELEASE-NOTES.md is CHANGELOG.md's entry for $version" \
  "$(sed -n "/^## $version (/,/^## /{/^## $version (/d;/^## /d;/./p}" "$root/CHANGELOG.md")" \
  "$(sed -n '2,/^Which file/{/^Which file/d;/./p}' "$dist/RELEASE-NOTES.md")"

# check_names NAME FILE ARTEFACT [--short]: FILE names each part that the
# list says ARTEFACT holds (by its short name).
check_names() {
  local missing=() part
  while IFS= read -r part; do
    grep -qF -- "$part" "$2" || missing+=("$part")
  done < <(python3 "$root/cmake/notices.py" "$parts" --names "$3" ${4:-})
  check "$1 names the parts it holds" "" "${missing[*]}"
}

# The version a manual page documents (the source field of .TH), from standard input.
manual_version() { sed -n 's/^\.TH [^"]*"[^"]*" "\([^"]*\)".*/\1/p'; }

# try_program NAME FOLDER COMMAND...: COMMAND, run in FOLDER (which holds
# null1.dat), says the release's version, and in an 80 x 25 pane draws the
# worked example, the cursor below it, and exits 0.
try_program() {
  local name=$1 folder=$2
  shift 2
  check "$name: --version" "zerodiag $version" \
    "$(cd "$folder" && "$@" --version </dev/null 2>&1 | head -n 1 | tr -d '\r')"
  zd_launch 80 25 "$folder" tty "$@"
  zd_wait 60 || { failed=$((failed + 1)); return; }
  check "$name: the worked example on the screen" "$expected_screen" "$(zd_screen_lines 25)"
  check "$name: the cursor and the exit status" "0 13, 0" "$(zd_cursor), $(zd_status)"
  zd_stop
}

# A Wine prefix of the test's own, its server kept up until the end.
WINEPREFIX=$(mktemp -d /tmp/zerodiag-release-wine-XXXXXX)
WINEDEBUG=-all
export WINEPREFIX WINEDEBUG
wine=(setarch x86_64 --addr-no-randomize /usr/lib/wine/wine64)
installed=
finish() {
  [ -n "$installed" ] && dpkg -r zerodiag >/dev/null 2>&1
  /usr/lib/wine/wineserver64 -k 2>/dev/null
  rm -rf "$WINEPREFIX"
  zd_cleanup
}
trap finish EXIT
/usr/lib/wine/wineserver64 --persistent
"${wine[@]}" wineboot --init </dev/null >/dev/null 2>&1
# A new prefix says it is Windows 7, which zerodiag.exe refuses.
"${wine[@]}" winecfg -v win10 </dev/null >/dev/null 2>&1

# Each artefact that holds a program: how it is unpacked, where the program
# and its notices are then, and what runs it on this machine.
# artefact                              kind notices                                   runner
artefacts="
zerodiag-$version-linux-x86_64.tar.gz   tar  NOTICE                                    -
zerodiag-$version-linux-i386.tar.gz     tar  NOTICE                                    -
zerodiag-$version-linux-aarch64.tar.gz  tar  NOTICE                                    qemu-aarch64
zerodiag-$version-linux-s390x.tar.gz    tar  NOTICE                                    qemu-s390x
zerodiag_${version}_amd64.deb           deb  usr/share/doc/zerodiag/copyright          -
zerodiag_${version}_i386.deb            deb  usr/share/doc/zerodiag/copyright          -
zerodiag_${version}_arm64.deb           deb  usr/share/doc/zerodiag/copyright          qemu-aarch64
zerodiag_${version}_s390x.deb           deb  usr/share/doc/zerodiag/copyright          qemu-s390x
zerodiag-$version-windows-x86_64.zip    zip  LICENSE.txt                               wine
"
tarball_files="LICENSE NOTICE README.md null1.dat zerodiag zerodiag.1"
zip_files="LICENSE.txt MANUAL.txt README.txt null1.dat zerodiag.exe"
while read -r artefact kind notices runner; do
  [ -n "$artefact" ] || continue
  echo "== $artefact"
  folder=$(zd_folder)
  runner=(${runner/#-/})
  case $kind in
    tar)
      tar -xzf "$dist/$artefact" -C "$folder"
      folder=$folder/${artefact%.tar.gz}
      check "$artefact: one folder of its name, holding $tarball_files" "$tarball_files" \
        "$(ls "$folder" | tr '\n' ' ' | sed 's/ $//')"
      # Of the static program, no loader is asked for: any Linux of the machine runs it.
      check "$artefact: a static program" "" \
        "$(readelf -l "$folder/zerodiag" | grep -i 'program interpreter')"
      check "$artefact: the manual of its version" "zerodiag $version" \
        "$(manual_version <"$folder/zerodiag.1")"
      try_program "$artefact" "$folder" "${runner[@]}" ./zerodiag
      ;;
    deb)
      architecture=${artefact%.deb}
      architecture=${architecture##*_}
      check "$artefact: its version and architecture" "$version $architecture" \
        "$(dpkg-deb -f "$dist/$artefact" Version Architecture | cut -d' ' -f2 | tr '\n' ' ' | sed 's/ $//')"
      status=0
      lintian -EvIL +pedantic --fail-on error,warning,info,pedantic,experimental \
        "$dist/$artefact" >"$ZD_WORK/lintian.txt" 2>&1 || status=$?
      check "$artefact: lintian -EvIL +pedantic finds nothing (exit status, tags)" "0, " \
        "$status, $(grep -E '^[A-Z]: ' "$ZD_WORK/lintian.txt")"
      dpkg-deb -x "$dist/$artefact" "$folder/unpacked"
      cp "$root/examples/null1.dat" "$folder/"
      check "$artefact: the manual of its version" "zerodiag $version" \
        "$(zcat "$folder/unpacked/usr/share/man/man1/zerodiag.1.gz" | manual_version)"
      try_program "$artefact" "$folder" "${runner[@]}" "$folder/unpacked/usr/bin/zerodiag"
      notices=unpacked/$notices
      if [ "$architecture" = "$(dpkg --print-architecture)" ] && [ "$(id -u)" -eq 0 ] &&
        ! dpkg-query -W zerodiag >/dev/null 2>&1 && [ ! -e /usr/bin/zerodiag ]; then
        installed=$artefact
        status=0
        dpkg -i "$dist/$artefact" >"$ZD_WORK/dpkg.log" 2>&1 || status=$?
        check "$artefact: dpkg -i (exit status $status)" "0" "$status"
        [ "$status" -eq 0 ] || cat "$ZD_WORK/dpkg.log" >&2
        try_program "$artefact installed" "$folder" /usr/bin/zerodiag
        dpkg -r zerodiag >/dev/null
        installed=
        check "$artefact: dpkg -r removes /usr/bin/zerodiag" "" "$(ls /usr/bin/zerodiag 2>/dev/null)"
      fi
      ;;
    zip)
      unzip -q "$dist/$artefact" -d "$folder"
      folder=$folder/${artefact%.zip}
      check "$artefact: one folder of its name, holding $zip_files" "$zip_files" \
        "$(ls "$folder" | tr '\n' ' ' | sed 's/ $//')"
      check "$artefact: the program's version resource and the manual's last line" \
        "$version, zerodiag $version" \
        "$(strings -el "$folder/zerodiag.exe" | grep -A1 -x ProductVersion | tail -n 1), $(
          tail -n 1 "$folder/MANUAL.txt" | tr -d '\r' | grep -o "zerodiag $version")"
      # From a console that was there before it, as a user starts it in one.
      try_program "$artefact" "$folder" "${wine[@]}" cmd /c zerodiag.exe
      check "$artefact: LICENSE.txt in CR LF, the licence first" "MIT License, 0" \
        "$(head -n 1 "$folder/LICENSE.txt" | sed 's/^\xef\xbb\xbf//' | tr -d '\r'), $(grep -vc $'\r$' "$folder/LICENSE.txt")"
      ;;
  esac
  check_names "$artefact: $notices" "$folder/$notices" "$artefact"
done <<<"$artefacts"

echo "== zerodiag-$version.html"
page=$(zd_folder)
node "$here/web/release_page.mjs" "$dist/zerodiag-$version.html" 80 25 "$page"
check "the page runs the worked example: the screen" "$expected_screen" "$(cat "$page/screen")"
check "the page: the cursor and the exit status" "0 13, 0" "$(cat "$page/cursor"), $(cat "$page/status")"
check "the page shows its version" "$version" "$(cat "$page/version")"
check_names "the page's line about it" "$page/about" "zerodiag-$version.html" --short
sed -n '2,/^-->$/p' "$dist/zerodiag-$version.html" >"$page/comment"
check "the page's notices: a comment at its top, the licence first" "<!--, MIT License" \
  "$(sed -n 1p "$page/comment"), $(sed -n 2p "$page/comment")"
check_names "the page's comment" "$page/comment" "zerodiag-$version.html"

echo "== zerodiag-$version.tar.gz"
folder=$(zd_folder)
tar -xzf "$dist/$source_archive" -C "$folder"
check "the source: one folder, zerodiag-$version" "zerodiag-$version" "$(ls "$folder")"
check "the source builds, and its program says the version" "zerodiag $version" \
  "$( { cmake -S "$folder/zerodiag-$version" -B "$folder/build" -G Ninja -DZERODIAG_TESTS=OFF &&
        cmake --build "$folder/build"; } >"$folder/build.log" 2>&1 || cat "$folder/build.log" >&2
      "$folder/build/zerodiag" --version | head -n 1)"

echo "release: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
