#!/bin/sh
# Installs what building needs when it is missing: CMake and a C++ compiler,
# nothing else (Ninja and the test tools are optional or installed by the
# targets that need them). A machine with both needs no root and no apt-get.
set -e
need=""
command -v cmake >/dev/null 2>&1 || need="$need cmake"
if [ -z "$CXX" ] && ! command -v c++ >/dev/null 2>&1 && ! command -v g++ >/dev/null 2>&1 &&
   ! command -v clang++ >/dev/null 2>&1; then
  need="$need g++"
fi
exec sh "$(dirname "$0")/apt-install.sh" $need
