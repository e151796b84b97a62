#!/usr/bin/env bash
# Checks for what the build needs and installs only what is missing.
# Usage: scripts/deps.sh [run|test|package]
#   run      what building and running the programs needs (the default)
#   test     that, and what the tests, the benchmarks, the man pages and the
#            fuzz targets need
#   package  that of run, and what building the Debian package and checking
#            it with lintian need (scripts/package.sh)
# Each need is checked for itself (a command, a header that compiles and
# links), not by package name, so a machine where everything is there by
# other means passes without dpkg. What is missing is installed with
# apt-get, through sudo when not root; where that cannot be done, the
# script names what to install by hand and ends with status 1.
set -euo pipefail

profile="${1:-run}"
case "$profile" in
  run | test | package) ;;
  *) echo "usage: $0 [run|test|package]" >&2; exit 2 ;;
esac

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cxx() { "${CXX:-c++}" "$@"; }
have() { command -v "$1" >/dev/null 2>&1; }

# links HEADER LIBRARY...: the header is found and a program links with the
# libraries (preprocessing alone keeps the check quick).
links() {
  local header="$1"; shift
  printf '#include <%s>\n' "$header" | cxx -std=c++20 -E -x c++ - >/dev/null 2>&1 &&
    printf 'int main() { return 0; }\n' | cxx -x c++ - -o "$work/check" "$@" >/dev/null 2>&1
}

have_compiler() { have "${CXX:-c++}"; }
have_build_tool() { have make || have ninja; }
# tlf's call file serves the check-partial tests as a real call database.
have_call_database() { [ -s /usr/share/tlf/callmaster ]; }
have_ncurses() { links ncursesw/curses.h -lncursesw; }
# The logger loads libasound.so.2 when it starts, so the headers are not needed.
have_alsa_library() {
  local ldconfig
  ldconfig="$(command -v ldconfig || echo /sbin/ldconfig)"
  "$ldconfig" -p 2>/dev/null | grep -q 'libasound\.so\.2 '
}
have_pkg_config() { have pkg-config; }
# cairo draws the PDF printouts and hiredis speaks to a shared contest's
# Redis server; without them the programs build without those options.
have_cairo() { links cairo/cairo-pdf.h -lcairo; }
have_hiredis() { links hiredis/hiredis.h -lhiredis; }
have_country_file() { [ -e /usr/share/hamradio-files/cty.dat ] || [ -e /usr/share/hamradio-files/cty.dat.gz ]; }
have_mono_font() { have fc-list && [ -n "$(fc-list :spacing=mono family 2>/dev/null)" ]; }
# The fuzz targets are built by clang and linked with its libFuzzer.
have_clang() { have clang && have clang++; }
have_libfuzzer() {
  have clang++ &&
    printf 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }\n' |
    clang++ -fsanitize=fuzzer -x c++ - -o "$work/fuzz" >/dev/null 2>&1
}
have_gtest() { links gtest/gtest.h -lgtest -lgtest_main -pthread; }
have_benchmark() { links benchmark/benchmark.h -lbenchmark -pthread; }
# cpp-httplib serves the club's board; without it dorva-board is not built.
have_httplib() { links httplib.h -lcpp-httplib -pthread; }
have_chromium() { [ -x /usr/bin/chromium ]; }

have_cmake() { have cmake; }
have_tmux() { have tmux; }
have_man() { have man; }
have_scdoc() { have scdoc; }
# Headers are checked by compiling, so without a compiler they count as
# missing: installing their packages along with it does no harm.
compiled() { if have_compiler; then "$1"; else false; fi; }

# Each need: required or optional, its check, what it is for the messages,
# and the Debian packages that bring it, of which the first one the package
# lists have is taken ("a|b"). Optional needs are installed when that can be
# done without asking for a password, and otherwise only named.
needs=(
  "required|have_compiler|a C++20 compiler|g++"
  "required|have_cmake|cmake|cmake"
  "required|have_build_tool|make or ninja|make"
  "required|compiled have_ncurses|the ncursesw headers and library|libncurses-dev"
  "optional|have_alsa_library|the ALSA library (the sound card; without it the terminal bell sounds)|libasound2t64|libasound2"
  "optional|have_pkg_config|pkg-config (finds cairo and hiredis)|pkgconf|pkg-config"
  "optional|compiled have_cairo|cairo (printouts as PDF files)|libcairo2-dev"
  "optional|compiled have_hiredis|hiredis (a contest shared through Redis)|libhiredis-dev"
  "optional|compiled have_httplib|cpp-httplib (the club's live board, dorva-board)|libcpp-httplib-dev"
)
if [ "$profile" = test ]; then
  needs+=(
    "required|compiled have_gtest|GoogleTest|libgtest-dev"
    "required|compiled have_benchmark|Google Benchmark|libbenchmark-dev"
    "required|have_tmux|tmux (the end-to-end tests)|tmux"
    "required|have_man|man (the man page test)|man-db"
    "required|have_scdoc|scdoc (the man pages)|scdoc"
    "required|have_pkg_config|pkg-config (finds cairo and hiredis)|pkgconf|pkg-config"
    "required|compiled have_cairo|cairo (the PDF printout tests)|libcairo2-dev"
    "required|compiled have_hiredis|hiredis (the shared contest tests)|libhiredis-dev"
    "required|have_mono_font|a monospaced font (the PDF printouts)|fonts-dejavu-core"
    "required|have pdftotext|pdftotext (reads the PDF printouts back)|poppler-utils"
    "required|have redis-server|redis-server (the shared contest tests)|redis-server"
    "required|have redis-cli|redis-cli (the shared contest tests)|redis-tools"
    "required|have rigctld|rigctld and rigctl (the rig control tests)|libhamlib-utils"
    "required|have_country_file|a current country file (the lookup tests)|hamradio-files"
    "required|have_call_database|a super-check-partial call file (the check-partial tests)|tlf"
    "required|have_clang|clang (the fuzz targets)|clang"
    "required|have_libfuzzer|clang's libFuzzer (the fuzz targets)|libclang-rt-dev|libclang-rt-14-dev"
    "required|compiled have_httplib|cpp-httplib (the club's live board and its tests)|libcpp-httplib-dev"
    "required|have_chromium|chromium (the board's browser test)|chromium"
    "required|have node|Node.js (drives the browser in the board's test)|nodejs"
    "required|have npm|npm (installs the browser test's puppeteer-core)|npm"
    "required|have curl|curl (the board's requests in its test)|curl"
    "required|have python3|python3 (the scripted nodes and proxies of the end-to-end tests)|python3"
  )
fi
# The package is built with cairo and hiredis when they are there (they are
# installed when that can be done without asking for a password) and without
# them otherwise.
if [ "$profile" = package ]; then
  needs+=(
    "required|have_scdoc|scdoc (the man pages)|scdoc"
    "required|have_pkg_config|pkg-config (finds cairo and hiredis)|pkgconf|pkg-config"
    "required|have dpkg-buildpackage|dpkg-buildpackage|dpkg-dev"
    "required|have dh|debhelper|debhelper"
    "required|have lintian|lintian (checks the package)|lintian"
    "required|compiled have_httplib|cpp-httplib (the club's live board in the package)|libcpp-httplib-dev"
  )
fi

# The browser test's puppeteer-core, as tests/browser/package-lock.json pins
# it, from the npm registry (it downloads no browser: the test drives
# Debian's chromium). Done once; nothing is fetched when the tests run.
browser_modules() {
  [ "$profile" = test ] || return 0
  local folder; folder="$(cd "$(dirname "$0")/.." && pwd)/tests/browser"
  [ -d "$folder/node_modules/puppeteer-core" ] && return 0
  have npm || return 0
  echo "Installing the browser test's modules (npm ci in tests/browser)" >&2
  (cd "$folder" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --ignore-scripts)
}

missing_required=()
missing_optional=()
for need in "${needs[@]}"; do
  IFS='|' read -r kind check what packages <<<"$need"
  if ! $check; then
    if [ "$kind" = required ]; then missing_required+=("$what|$packages"); else missing_optional+=("$what|$packages"); fi
  fi
done
if [ ${#missing_required[@]} -eq 0 ] && [ ${#missing_optional[@]} -eq 0 ]; then
  browser_modules
  exit 0
fi

describe() {
  local entry what packages
  for entry in "$@"; do
    what="${entry%%|*}"
    packages="${entry#*|}"
    echo "  - $what (Debian: ${packages//|/ or })" >&2
  done
}

# How to run apt-get: as root, through sudo (asking for a password only when
# something required is missing), or not at all.
apt=()
if have apt-get; then
  if [ "$(id -u)" -eq 0 ]; then
    apt=(env DEBIAN_FRONTEND=noninteractive apt-get)
  elif have sudo && { [ ${#missing_required[@]} -gt 0 ] || sudo -n true 2>/dev/null; }; then
    apt=(sudo env DEBIAN_FRONTEND=noninteractive apt-get)
  fi
fi

if [ ${#apt[@]} -eq 0 ]; then
  if [ ${#missing_optional[@]} -gt 0 ]; then
    echo "Not found, optional:" >&2
    describe "${missing_optional[@]}"
  fi
  if [ ${#missing_required[@]} -gt 0 ]; then
    echo "Not found, and needed for '$profile':" >&2
    describe "${missing_required[@]}"
    if have apt-get; then
      firsts=()
      for entry in "${missing_required[@]}"; do
        packages="${entry#*|}"
        firsts+=("${packages%%|*}")
      done
      echo "Install them as root (apt-get install ${firsts[*]}), or run this script as root." >&2
    else
      echo "This machine has no apt-get: install them with its own package manager." >&2
    fi
    exit 1
  fi
  browser_modules
  exit 0
fi

# The first of a need's packages that the package lists know.
available() {
  local candidate
  candidate="$(apt-cache policy "$1" 2>/dev/null | sed -n 's/^ *Candidate: //p')"
  [ -n "$candidate" ] && [ "$candidate" != "(none)" ]
}

echo "Missing:" >&2
describe "${missing_required[@]}" "${missing_optional[@]}"
# Each need's package: the first of its choices that the package lists
# have. The lists are fetched first when they lack one, and again when an
# install from old lists fails; otherwise the lists at hand serve (CI fetches
# them just before).
resolve() {
  install=()
  unresolved=()
  local entry package chosen
  for entry in "${missing_required[@]}" "${missing_optional[@]}"; do
    IFS='|' read -r -a choices <<<"${entry#*|}"
    chosen=""
    for package in "${choices[@]}"; do
      if available "$package"; then chosen="$package"; break; fi
    done
    if [ -n "$chosen" ]; then install+=("$chosen"); else unresolved+=("$entry"); fi
  done
}
updated=""
resolve
if [ ${#unresolved[@]} -gt 0 ]; then
  "${apt[@]}" update
  updated=1
  resolve
fi
if [ ${#install[@]} -gt 0 ]; then
  echo "Installing: ${install[*]}" >&2
  if ! "${apt[@]}" install -y --no-install-recommends "${install[@]}"; then
    [ -z "$updated" ] || exit 1
    "${apt[@]}" update
    "${apt[@]}" install -y --no-install-recommends "${install[@]}"
  fi
fi
if [ ${#unresolved[@]} -gt 0 ]; then
  echo "The package lists have none of these; install them by hand:" >&2
  describe "${unresolved[@]}"
  for entry in "${unresolved[@]}"; do
    for required in "${missing_required[@]}"; do
      [ "$entry" = "$required" ] && exit 1
    done
  done
fi
browser_modules
exit 0
