#!/bin/sh
# Installs what the tests need when it is missing: what the language server
# and its client tests need (cmake/install-lsp-deps.sh), and GoogleTest when
# the build cannot find it. Whether it can is asked of a small CMake project
# that looks for it exactly as the build does (an installed GoogleTest first,
# then the distribution's sources), so no library path is guessed here.
#   sh cmake/install-test-deps.sh [toolchain-file]
# With a toolchain file the question is asked for that cross build (the
# Windows one can only use the sources).
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
PROBE=$(mktemp -d "${TMPDIR:-/tmp}/vellicor-gtest-probe-XXXXXX")
trap 'rm -rf "$PROBE"' EXIT
cat >"$PROBE/CMakeLists.txt" <<PROBE_END
cmake_minimum_required(VERSION 3.16)
project(VellicorGTestProbe CXX)
include("$ROOT/cmake/googletest.cmake")
vellicor_find_googletest(REQUIRED)
PROBE_END
# The language server's header (a cross build takes the host's copy) and,
# for the build that runs them, its client tests' programs and packages.
if [ -z "$1" ]; then
  sh "$ROOT/cmake/install-lsp-deps.sh" --clients
else
  sh "$ROOT/cmake/install-lsp-deps.sh"
  set -- "-DCMAKE_TOOLCHAIN_FILE=$(realpath "$1")"
fi
cmake -S "$PROBE" -B "$PROBE/build" "$@" >/dev/null 2>&1 && exit 0
rm -rf "$PROBE/build"
sh "$ROOT/cmake/apt-install.sh" libgtest-dev googletest
