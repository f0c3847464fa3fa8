#!/bin/sh
# The release archives, installed as the guide's install section tells a
# user: each archive is unpacked into an empty folder beside a folder laid out
# like a game (System/ with stand-ins for the engine's own programs), the
# commands of the guide that is in the archive are run as they are written
# (the Windows ones with Wine's cmd), and then:
#   - the run ends with status 0 and its log is the example's expected log,
#   - the example's classes are the expected ones,
#   - System/ holds the engine's stand-ins, byte for byte as before, and
#     the one program of the archive, nothing else.
# Each archive is also checked to hold no build leftovers (no line map, no
# generated class: its examples/ are the files git tracks there) and a
# program that needs nothing but the system: the Linux one is static (no
# shared library, no loader) and runs, the Windows one imports system DLLs
# only, none of MinGW's runtime.
# First, `cmake --install` of the release build is checked to install the
# program and the guide, and not the ucc stand-in.
#   tests/dist/run.sh <release-build-folder> <dist-folder>
set -e
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(realpath "$1")
DIST=$(realpath "$2")
FAILS=0

fail() {
  echo "FAILED: $*"
  FAILS=$((FAILS + 1))
}

WORK=$(mktemp -d "${TMPDIR:-/tmp}/vellicor-dist-test-XXXXXX")
export WINEPREFIX="$WORK/wine-prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
  [ -d "$WINEPREFIX" ] && { wineserver -k >/dev/null 2>&1 || true; }
  rm -rf "$WORK"
}
trap cleanup EXIT

# The files below a folder, one relative path a line, sorted.
listing() { (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort); }

# The fenced block of the given language in the "## Install" section of a guide.
install_block() {
  awk -v lang="$2" '
    /^## / { inside = ($0 == "## Install") }
    inside && $0 == "```" lang && !done { copying = 1; next }
    copying && /^```/ { copying = 0; done = 1 }
    copying { print }
  ' "$1"
}

# --- cmake --install ---------------------------------------------------------
cmake --install "$BUILD" --prefix "$WORK/prefix" >/dev/null
WANT="bin/vellicor
share/doc/vellicor/LICENSE
share/doc/vellicor/README.md"
GOT=$(listing "$WORK/prefix")
[ "$GOT" = "$WANT" ] || fail "cmake --install put in place:
$GOT
instead of:
$WANT"

# --- one archive -------------------------------------------------------------
# check_archive <name> <archive> <program> <stand-ins...>: lays out the game,
# lets run_steps follow the guide, and checks what it left.
check_archive() {
  name=$1 archive=$2 program=$3
  shift 3
  echo "Release archive: $(basename "$archive")"
  home="$WORK/$name"
  game="$home/Game"
  mkdir -p "$game/System" "$home/engine"
  for standin in "$@"; do
    printf 'the engine'"'"'s own %s\n' "$standin" >"$game/System/$standin"
    chmod +x "$game/System/$standin"
    cp -p "$game/System/$standin" "$home/engine/$standin"
  done

  unpacked=$(listing_top "$archive")
  [ "$unpacked" = "$(printf '%s\n' LICENSE README.md examples "$program" | LC_ALL=C sort)" ] ||
    fail "$name: the archive holds $(echo $unpacked), not $program, README.md, LICENSE and examples"
  check_no_leftovers "$name" "$archive"

  status=0
  run_steps "$home" "$game" "$archive" >"$home/output" 2>&1 || status=$?
  if [ "$status" != 0 ]; then
    fail "$name: the guide's commands ended with status $status:
$(cat "$home/output")"
    return
  fi

  expected="$home/vellicor/examples/Demo/expected"
  sed -n '/^------------------------------------------$/,$p' "$home/output" | tr -d '\r' |
    sed 's/^Execution time: .*/Execution time: <t>/; s/^ Build date  : .*/ Build date  : <d>/' >"$home/run.log"
  # The expected log, with the paths of the run from System/ (a located
  # line names its file from the project folder, with the separator of the
  # program).
  PROJECT_FILE=$PROJECT_FILE PROJECT_DIR=$PROJECT_DIR SEPARATOR=$SEPARATOR awk '
    /^ Using project definition: / { print " Using project definition: " ENVIRON["PROJECT_FILE"]; next }
    /^ Using project directory: / { print " Using project directory: " ENVIRON["PROJECT_DIR"]; next }
    /^ Build date  : / { print " Build date  : <d>"; next }
    /^examples\/Demo\/[^(]*\([0-9]+\) : / {
      at = index($0, "(")
      path = ENVIRON["PROJECT_DIR"] substr($0, 14, at - 14)
      gsub("/", ENVIRON["SEPARATOR"], path)
      print path substr($0, at)
      next
    }
    { print }
  ' "$expected/run.log" >"$home/expected.log"
  grep -q "^ Using project definition: examples/Demo/Demo.upc$" "$expected/run.log" ||
    fail "$name: the expected log names another project file"
  cmp -s "$home/run.log" "$home/expected.log" ||
    fail "$name: the log differs from the expected one:
$(diff "$home/expected.log" "$home/run.log" || true)"

  for want in "$expected"/*.uc; do
    class=$(basename "$want")
    cmp -s "$want" "$game/Demo/classes/$class" || fail "$name: Demo/classes/$class is not the expected output"
  done

  for standin in "$@"; do
    cmp -s "$home/engine/$standin" "$game/System/$standin" || fail "$name: the engine's $standin was changed"
  done
  system_files=$(listing "$game/System")
  [ "$system_files" = "$(printf '%s\n' "$program" "$@" | LC_ALL=C sort)" ] ||
    fail "$name: System/ holds $(echo $system_files)"
}

# The top-level entries of an archive.
listing_top() {
  cmake -E tar tf "$1" | sed 's|^\./||; s|/.*||' | LC_ALL=C sort -u
}

# The files of an archive, one path a line, sorted.
listing_files() {
  cmake -E tar tf "$1" | sed 's|^\./||' | grep -v '/$' | LC_ALL=C sort
}

# check_no_leftovers <name> <archive>: what a run in the source tree writes
# never ships. A line map anywhere and a class directly in a classes/ folder
# (the output; the sources are in classes/preprocessor/) are named as such;
# beyond them, examples/ must be exactly the files git tracks there.
check_no_leftovers() {
  name=$1 archive=$2
  files=$(listing_files "$archive")
  leftovers=$(echo "$files" | grep -E '\.linemap$|(^|/)classes/[^/]+\.uc$' || true)
  [ -z "$leftovers" ] || fail "$name: the archive holds build leftovers:
$leftovers"
  if git -C "$ROOT" rev-parse --git-dir >/dev/null 2>&1; then
    git -C "$ROOT" -c core.quotePath=false ls-files -- examples | LC_ALL=C sort >"$WORK/$name.tracked"
    echo "$files" | grep '^examples/' >"$WORK/$name.shipped" || true
    cmp -s "$WORK/$name.tracked" "$WORK/$name.shipped" ||
      fail "$name: examples/ in the archive are not the files git tracks there (< tracked, > shipped):
$(diff "$WORK/$name.tracked" "$WORK/$name.shipped" || true)"
  fi
}

# check_linux_program <archive>: the program needs no shared library and no
# program loader, so it starts on any x86-64 Linux, and it runs.
check_linux_program() {
  dir="$WORK/linux-program"
  mkdir -p "$dir"
  (cd "$dir" && cmake -E tar xf "$1" vellicor)
  dynamic=$(readelf -d "$dir/vellicor" 2>&1 | grep NEEDED || true)
  [ -z "$dynamic" ] || fail "linux: vellicor needs shared libraries:
$dynamic"
  ! readelf -l "$dir/vellicor" | grep -q INTERP || fail "linux: vellicor needs a program loader:
$(readelf -l "$dir/vellicor" | grep -A1 INTERP)"
  version=$("$dir/vellicor" --version 2>&1) || fail "linux: vellicor --version ended with status $?: $version"
  case $version in
    "Vellicor "*) ;;
    *) fail "linux: vellicor --version printed: $version" ;;
  esac
}

# check_windows_program <archive>: every DLL the program imports is one that
# Windows itself has; a MinGW runtime DLL (libstdc++, libgcc, winpthread)
# would have to be shipped beside it.
check_windows_program() {
  dir="$WORK/windows-program"
  mkdir -p "$dir"
  (cd "$dir" && cmake -E tar xf "$1" vellicor.exe)
  objdump=$(command -v i686-w64-mingw32-objdump || command -v objdump || true)
  [ -n "$objdump" ] || { fail "windows: no objdump to read the imports of vellicor.exe"; return; }
  imports=$("$objdump" -p "$dir/vellicor.exe" | sed -n 's/^[[:space:]]*DLL Name: //p')
  [ -n "$imports" ] || { fail "windows: $objdump found no imports in vellicor.exe"; return; }
  foreign=$(echo "$imports" |
    grep -viE '^(kernel32|user32|advapi32|shell32|ole32|ws2_32|shlwapi|ntdll|msvcrt|ucrtbase|api-ms-win-[a-z0-9-]+)\.dll$' || true)
  [ -z "$foreign" ] || fail "windows: vellicor.exe imports DLLs that are not the system's:
$foreign"
}

# Linux: the guide's shell commands, run from the user's own folder.
run_linux_steps() {
  home=$1 game=$2 archive=$3
  install_block "$home/../linux-guide/README.md" sh >"$home/steps.sh"
  [ -s "$home/steps.sh" ] || { echo "no sh block in the guide's install section"; return 1; }
  (cd "$home" && ARCHIVE="$archive" GAME="$game" sh -e ./steps.sh)
}

# Windows: unpacked as Explorer would, then the guide's commands in cmd.
run_windows_steps() {
  home=$1 game=$2 archive=$3
  mkdir "$home/vellicor"
  (cd "$home/vellicor" && cmake -E tar xf "$archive")
  { echo "@echo off"; install_block "$home/vellicor/README.md" bat; } >"$home/steps.bat"
  [ "$(wc -l <"$home/steps.bat")" -gt 1 ] || { echo "no bat block in the guide's install section"; return 1; }
  wineboot -i >/dev/null 2>&1 || true
  (cd "$home/vellicor" && GAME=$(winepath -w "$game") wine cmd /c "$(winepath -w "$home/steps.bat")")
}

# The guide of each archive is the one it ships; the Linux one is read from
# the archive before the steps unpack it again where the guide says.
for archive in "$DIST"/vellicor-*-linux-*.tar.gz; do
  mkdir -p "$WORK/linux-guide"
  (cd "$WORK/linux-guide" && cmake -E tar xf "$archive" README.md)
  check_linux_program "$archive"
  run_steps() { run_linux_steps "$@"; }
  PROJECT_FILE=../Demo/DemoGame.upc PROJECT_DIR=../Demo SEPARATOR=/
  check_archive linux "$archive" vellicor ucc ucc-bin
done
for archive in "$DIST"/vellicor-*-windows-x86.zip; do
  check_windows_program "$archive"
  run_steps() { run_windows_steps "$@"; }
  PROJECT_FILE='..\Demo\DemoGame.upc' PROJECT_DIR=../Demo SEPARATOR='\\'
  check_archive windows "$archive" vellicor.exe ucc.exe
done
[ -d "$WORK/linux" ] || fail "no Linux archive in $DIST"
[ -d "$WORK/windows" ] || fail "no Windows archive in $DIST"

if [ "$FAILS" -gt 0 ]; then
  echo "$FAILS check(s) of the release archives failed"
  exit 1
fi
echo "Both release archives install and run as the guide says."
