#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it headless with a fresh data folder, so that the
# same command prints the same log every time. With no arguments it plays the front-end walk from its
# input script; arguments, if any, go to the game instead.
set -euo pipefail
cd "$(dirname "$0")/.."
# Standard output is the game's log alone: what installing and building print goes to standard error.
scripts/install-deps.sh >&2
cmake --preset release >&2
cmake --build --preset release -j "$(nproc)" --target dreadkin >&2
if [ "$#" -eq 0 ]; then
  set -- --input assets/input/front-end-walk.txt
fi
# The same folder each time, emptied first: the log names where the game saves. The ad layer's debug
# line carries the date, so the run takes one fixed day as today.
data=build/run-data
rm -rf "$data"
build/release/app/dreadkin --data "$data" --date 2000-01-01 "$@"
