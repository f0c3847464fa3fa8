#!/bin/sh
# Installs the MinGW-w64 cross compiler for 32-bit Windows when it is missing.
set -e
command -v i686-w64-mingw32-g++-posix >/dev/null 2>&1 && exit 0
exec sh "$(dirname "$0")/apt-install.sh" g++-mingw-w64-i686
