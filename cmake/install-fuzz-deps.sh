#!/bin/sh
# Installs clang and its libFuzzer runtime when the fuzz compiler cannot
# build a fuzz target: the question is a compile of an empty one.
#   sh cmake/install-fuzz-deps.sh [compiler]
set -e
CXX=${1:-clang++}
PROBE=$(mktemp -d "${TMPDIR:-/tmp}/vellicor-fuzz-probe-XXXXXX")
trap 'rm -rf "$PROBE"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$PROBE/probe.cpp"
"$CXX" -fsanitize=fuzzer,address,undefined "$PROBE/probe.cpp" -o "$PROBE/probe" >/dev/null 2>&1 && exit 0
sh "$(dirname "$0")/apt-install.sh" clang libclang-rt-dev
