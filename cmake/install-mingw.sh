#!/bin/sh
# Installs the MinGW-w64 cross compiler for 32-bit Windows when it is missing.
set -e
command -v i686-w64-mingw32-g++ >/dev/null 2>&1 && exit 0
SUDO=
[ "$(id -u)" = 0 ] || SUDO=sudo
echo "Installing g++-mingw-w64-i686 ..."
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends g++-mingw-w64-i686 >/dev/null
