#!/bin/sh
# Installs the named Debian packages with apt-get, through sudo unless run as
# root. The install scripts beside this file call it only for what is missing.
#   sh cmake/apt-install.sh <package>...
set -e
[ $# -gt 0 ] || exit 0
if ! command -v apt-get >/dev/null 2>&1; then
  echo "Missing: $* (no apt-get here: install them with the system's package manager)" >&2
  exit 1
fi
SUDO=
[ "$(id -u)" = 0 ] || SUDO=sudo
echo "Installing $* ..."
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "$@" >/dev/null
