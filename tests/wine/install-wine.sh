#!/bin/sh
# Installs Wine for 32-bit Windows programs when it is missing: the i386
# architecture, then wine and wine32:i386.
set -e
if command -v wine >/dev/null 2>&1 && dpkg -s wine32:i386 >/dev/null 2>&1; then exit 0; fi
SUDO=
[ "$(id -u)" = 0 ] || SUDO=sudo
dpkg --print-foreign-architectures | grep -qx i386 || $SUDO dpkg --add-architecture i386
exec sh "$(dirname "$0")/../../cmake/apt-install.sh" wine wine32:i386
