#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it headless with a fresh data folder,
# so that the same command prints the same log every time. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target dreadkin >/dev/null
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
build/release/app/dreadkin --data "$data" "$@"
