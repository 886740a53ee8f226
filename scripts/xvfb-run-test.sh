#!/usr/bin/env bash
# Runs a command against a private Xvfb display with Mesa's software renderer, the way CI runs the
# window tests: the server picks a free display itself (-displayfd), so parallel runs never collide.
set -euo pipefail
display=""
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp +extension GLX 3>"$fifo" >/dev/null 2>&1 &
server=$!
read -r display <"$fifo" || true
rm -f "$fifo"
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true' EXIT
if [ -z "$display" ]; then
  echo "xvfb-run-test.sh: Xvfb did not start" >&2
  exit 1
fi
export DISPLAY=":$display" LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe
"$@"
