#!/bin/sh
# Builds the two release archives from a finished Linux build (its install
# rules give the program and the guide) and the Windows program:
#   dist/vellicor-<version>-linux-<machine>.tar.gz   vellicor, README.md, LICENSE, examples/
#   dist/vellicor-<version>-windows-x86.zip          vellicor.exe, README.md, LICENSE, examples/
# examples/ holds the files git tracks there and nothing else, so the source
# tree must be a git checkout.
# The files sit at the top of each archive, to be unpacked into an empty
# folder. The version is the one the program reports.
#   sh cmake/make-dist.sh <linux-build-folder> <vellicor.exe> <dist-folder>
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(realpath "$1")
WINDOWS_PROGRAM=$(realpath "$2")
mkdir -p "$3"
DIST=$(realpath "$3")

VERSION=$("$BUILD/vellicor" --version | sed -n 's/^Vellicor \([^ ]*\) .*/\1/p')
[ -n "$VERSION" ] || { echo "make-dist: no version from $BUILD/vellicor --version" >&2; exit 1; }
LINUX_NAME=vellicor-$VERSION-linux-$(uname -m)
WINDOWS_NAME=vellicor-$VERSION-windows-x86

STAGE=$(mktemp -d "${TMPDIR:-/tmp}/vellicor-dist-XXXXXX")
trap 'rm -rf "$STAGE"' EXIT
cmake --install "$BUILD" --prefix "$STAGE/install" --strip >/dev/null

# The examples as git tracks them: the files listed by `git ls-files`, never
# whatever else lies in the folder (the classes and the line map that a run of
# `make demo` writes, an editor's backups).
git -C "$ROOT" rev-parse --git-dir >/dev/null 2>&1 ||
  { echo "make-dist: $ROOT is not a git checkout, so the tracked examples are unknown" >&2; exit 1; }
git -C "$ROOT" -c core.quotePath=false ls-files -- examples >"$STAGE/examples.list"
[ -s "$STAGE/examples.list" ] || { echo "make-dist: git tracks no file under examples/" >&2; exit 1; }
while IFS= read -r path; do
  mkdir -p "$STAGE/$(dirname "$path")"
  cp -p "$ROOT/$path" "$STAGE/$path"
done <"$STAGE/examples.list"

# One archive: its program, the guide, the license and the examples.
pack() {
  name=$1 program=$2 archive=$3 mode=$4
  shift 4
  mkdir "$STAGE/$name"
  cp "$program" "$STAGE/install/share/doc/vellicor/README.md" "$STAGE/install/share/doc/vellicor/LICENSE" "$STAGE/$name/"
  cp -R "$STAGE/examples" "$STAGE/$name/examples"
  rm -f "$DIST/$archive"
  (cd "$STAGE/$name" && cmake -E tar "$mode" "$DIST/$archive" "$@" -- "$(basename "$program")" README.md LICENSE examples)
  echo "$DIST/$archive"
}
pack "$LINUX_NAME" "$STAGE/install/bin/vellicor" "$LINUX_NAME.tar.gz" czf
pack "$WINDOWS_NAME" "$WINDOWS_PROGRAM" "$WINDOWS_NAME.zip" cf --format=zip
