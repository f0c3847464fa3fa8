#!/bin/sh
# Installs what building (and, with --tests, testing) needs when it is
# missing: CMake, Ninja, a C++ compiler, and GoogleTest for the tests.
set -e
need=""
command -v cmake >/dev/null 2>&1 || need="$need cmake"
command -v ninja >/dev/null 2>&1 || need="$need ninja-build"
command -v g++ >/dev/null 2>&1 || need="$need g++"
command -v make >/dev/null 2>&1 || need="$need make"
if [ "$1" = "--tests" ]; then
  [ -d /usr/src/googletest ] || [ -f /usr/lib/x86_64-linux-gnu/libgtest.a ] || need="$need libgtest-dev googletest"
  command -v clang++ >/dev/null 2>&1 || need="$need clang"
  dpkg -s libclang-rt-14-dev >/dev/null 2>&1 || need="$need libclang-rt-14-dev"
fi
[ -z "$need" ] && exit 0
SUDO=
[ "$(id -u)" = 0 ] || SUDO=sudo
echo "Installing$need ..."
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $need >/dev/null
