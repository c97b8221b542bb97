# Sourced by the tools: makes sure the Debian packages a step needs are there.
# As root it installs what is missing; otherwise it prints the line to run.

need_packages() {
  local missing=()
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null ||
      { apt-get update >/dev/null && apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null; }
  else
    echo "These Debian packages are missing; install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
}

BUILD_PACKAGES=(g++ cmake ninja-build)
TEST_PACKAGES=(libgtest-dev libvterm-dev pkg-config tmux locales strace)
# The Windows build and its tests under Wine; /usr/src/googletest comes with googletest.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix wine wine64 googletest python3 dpkg-dev unzip
                  groff-base xvfb)
# The other platforms' presets (tools/test-platforms), and the multilib of
# the g++ found (need_platform_packages).
PLATFORM_PACKAGES=(clang lld musl-dev libc++-dev g++-aarch64-linux-gnu g++-s390x-linux-gnu
                   qemu-user googletest)

# need_versioned_package TOOL PATTERN: the package of the version of TOOL
# found here, as Debian names such packages (PATTERN, its %s the major
# version); a clear error where Debian has none for that version.
need_versioned_package() {
  local tool=$1 pattern=$2 version package
  version=$("$tool" -dumpversion)
  # shellcheck disable=SC2059
  package=$(printf "$pattern" "${version%%.*}")
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' &&
    ! apt-cache show "$package" >/dev/null 2>&1; then
    [ "$(id -u)" -eq 0 ] && apt-get update >/dev/null 2>&1
    if ! apt-cache show "$package" >/dev/null 2>&1; then
      # shellcheck disable=SC2059
      echo "Debian has no package $package for the $tool found here ($version): install a" \
        "$tool of a version that Debian has $(printf "$pattern" '<version>') for." >&2
      exit 1
    fi
  fi
  need_packages "$package"
}

# g++-<version>-multilib of the g++ found, rather than g++-multilib, which
# Debian makes conflict with every cross compiler.
need_platform_packages() {
  need_packages "${BUILD_PACKAGES[@]}" "${PLATFORM_PACKAGES[@]}"
  need_versioned_package g++ 'g++-%s-multilib'
}

# A release (tools/release) and its test (tools/check-release), beside the
# packages of every build above: the notices, the packages' own checks, and
# the programs tried in tmux, under qemu-user and Wine, and in Chromium.
RELEASE_PACKAGES=(python3 dpkg-dev lintian binutils groff-base tmux)

# The page (emscripten, npm's packages through npm) and its tests in headless
# Chromium under node. Under a Node that is not Debian's (NodeSource's, which
# brings npm), Debian's emscripten finds its JavaScript packages only through
# NODE_PATH, and node 20 needs --no-experimental-fetch to read a .wasm from disk.
WEB_PACKAGES=(emscripten chromium nodejs fonts-dejavu-core)
need_web_packages() {
  need_packages "${WEB_PACKAGES[@]}"
  command -v npm >/dev/null || need_packages npm
  export NODE_PATH=/usr/share/nodejs
}

# luit is a package of its own, or part of x11-utils before 7.7+6 (Debian 12),
# which chromium needs and which the luit package cannot stand beside.
need_luit() {
  command -v luit >/dev/null || need_packages luit
}

# Unpacks the source of the Debian package $1 into the folder $2, as $2/$1:
# the machine's own Debian archives are asked for it as source archives, in an
# apt state of its own, so that the machine's apt configuration is left alone.
need_debian_source() {
  local package=$1 folder=$2 state unpacked
  [ -e "$folder/$package" ] && return 0
  need_packages python3 dpkg-dev
  state=$(mktemp -d)
  mkdir -p "$state/lists/partial" "$state/cache/archives/partial" "$folder"
  python3 - "$state/sources.list" <<'PYTHON'
import glob, os, re, sys

release = dict(line.rstrip("\n").partition("=")[::2] for line in open("/etc/os-release"))
codename = release.get("VERSION_CODENAME", "").strip('"')

def ours(suite):
    return codename and (suite == codename or suite.startswith(codename + "-"))

lines = []
for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
    if os.path.exists(path):
        for line in open(path):
            found = re.match(r"deb\s+(\[[^]]*\]\s+)?(\S+)\s+(\S+)\s+(.+)", line.split("#")[0].strip())
            if found and ours(found.group(3)):
                lines.append("deb-src %s%s %s %s" % (found.group(1) or "", *found.group(2, 3, 4)))
for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
    for stanza in re.split(r"\n\s*\n", open(path).read()):
        fields = {}
        for line in stanza.splitlines():
            if not line.startswith(("#", " ", "\t")) and ":" in line:
                name, _, value = line.partition(":")
                fields[name.strip().lower()] = value.strip()
        if "deb" not in fields.get("types", "").split() or fields.get("enabled") == "no":
            continue
        key = fields.get("signed-by", "")
        options = "[signed-by=%s] " % key if key.startswith("/") else ""
        for uri in fields.get("uris", "").split():
            for suite in filter(ours, fields.get("suites", "").split()):
                lines.append("deb-src %s%s %s %s" % (options, uri, suite, fields.get("components", "")))
open(sys.argv[1], "w").write("\n".join(lines) + "\n")
PYTHON
  local apt=(apt-get -qq -o Dir::Etc::SourceList="$state/sources.list" -o Dir::Etc::SourceParts=-
             -o Dir::State::Lists="$state/lists" -o Dir::Cache="$state/cache")
  echo "Fetching the Debian source of $package" >&2
  if ! { "${apt[@]}" update && (cd "$state" && "${apt[@]}" source "$package"); } >"$state/log" 2>&1; then
    cat "$state/log" >&2
    rm -rf "$state"
    echo "The source of $package could not be fetched" >&2
    exit 1
  fi
  unpacked=$(find "$state" -mindepth 1 -maxdepth 1 -type d -name "$package-*" | head -n 1)
  rm -rf "$folder/$package"
  mv "$unpacked" "$folder/$package"
  rm -rf "$state"
}
