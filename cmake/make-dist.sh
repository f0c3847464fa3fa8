#!/bin/sh
# Builds the two release archives from a finished Linux build (its install
# rules give the program and the guide) and the Windows program:
#   dist/vellicor-<version>-linux-<machine>.tar.gz   vellicor, README.md, LICENSE, examples/
#   dist/vellicor-<version>-windows-x86.zip          vellicor.exe, README.md, LICENSE, examples/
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

# The example project as it is kept in the source tree, without the classes
# that a run of `make demo` wrote.
cp -R "$ROOT/examples" "$STAGE/examples"
rm -f "$STAGE"/examples/Demo/classes/*.uc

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
