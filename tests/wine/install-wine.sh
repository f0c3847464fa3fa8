#!/bin/sh
# Installs Wine for 32-bit Windows programs when it is missing: the i386
# architecture, then wine and wine32:i386.
set -e
if command -v wine >/dev/null 2>&1 && dpkg -s wine32:i386 >/dev/null 2>&1; then exit 0; fi
SUDO=
[ "$(id -u)" = 0 ] || SUDO=sudo
echo "Installing wine and wine32:i386 ..."
dpkg --print-foreign-architectures | grep -qx i386 || $SUDO dpkg --add-architecture i386
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends wine wine32:i386 >/dev/null
