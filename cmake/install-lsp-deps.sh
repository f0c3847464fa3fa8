#!/bin/sh
# Installs what the language server needs when it is missing: the header of
# nlohmann-json, which the build looks for (cmake/nlohmann_json.cmake); with
# --clients also what its client tests run: Neovim, Node.js with npm, and the
# Node test's packages (npm ci of lsp/clients/node, from its committed lock
# file, whenever the lock file is newer than the installed packages).
#   sh cmake/install-lsp-deps.sh [--clients]
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
need=""
[ -f /usr/include/nlohmann/json.hpp ] || [ -f /usr/local/include/nlohmann/json.hpp ] || need="$need nlohmann-json3-dev"
if [ "$1" = --clients ]; then
  command -v nvim >/dev/null 2>&1 || need="$need neovim"
  command -v node >/dev/null 2>&1 || need="$need nodejs"
  command -v npm >/dev/null 2>&1 || need="$need npm"
fi
sh "$ROOT/cmake/apt-install.sh" $need
[ "$1" = --clients ] || exit 0
NODE_TEST="$ROOT/lsp/clients/node"
if [ ! -f "$NODE_TEST/node_modules/.package-lock.json" ] ||
   [ "$NODE_TEST/package-lock.json" -nt "$NODE_TEST/node_modules/.package-lock.json" ]; then
  echo "Installing the Node client test's packages ..."
  (cd "$NODE_TEST" && npm ci --no-audit --no-fund --loglevel=error)
fi
