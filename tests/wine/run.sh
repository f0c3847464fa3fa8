#!/bin/sh
# Runs the tests of the Windows build under Wine: first the tests of its
# platform layer, then the end-to-end tests against vellicor.exe.
#   tests/wine/run.sh [linux-build-folder] [windows-build-folder]
# The Linux build provides the end-to-end test executable; every run of the
# program under test becomes "wine vellicor.exe ...".
set -e
BUILD=${1:-build}
WINDOWS_BUILD=${2:-build-windows}
HERE=$(dirname "$0")

sh "$HERE/install-wine.sh"
PROGRAM=$(realpath "$WINDOWS_BUILD/vellicor.exe")
PLATFORM_TESTS=$(realpath "$WINDOWS_BUILD/platform-tests/test_windows_platform.exe")
FAKE_UCC=$(realpath "$WINDOWS_BUILD/platform-tests/fake_ucc.exe")
TESTS=$(realpath "$BUILD/test_tests")

# A prefix made before Wine was installed fails to load kernel32.dll, so every
# run gets a fresh one, removed afterwards together with its wineserver.
WORK=$(mktemp -d "${TMPDIR:-/tmp}/vellicor-wine-XXXXXX")
export WINEPREFIX="$WORK/prefix"
export WINEDEBUG=-all
# No .NET and no HTML engine: nothing here needs them, and Wine would offer to
# download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$WORK"
}
trap cleanup EXIT
wineboot -i >/dev/null 2>&1 || true

export VELLICOR_E2E_FAKE_UCC="$FAKE_UCC"
echo "Platform layer: wine $PLATFORM_TESTS"
wine "$PLATFORM_TESTS"
echo "Program under test: wine $PROGRAM"
VELLICOR_E2E_PROGRAM="$PROGRAM" VELLICOR_E2E_RUNNER=wine "$TESTS"
