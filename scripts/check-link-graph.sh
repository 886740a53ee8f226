#!/usr/bin/env bash
# Fails when the link graph of the project's own targets has a cycle. Usage: check-link-graph.sh <build dir>
# (a configured build). The graph is CMake's own (--graphviz); imported targets (with "::") and plain
# library files are left out, as only the project's libraries can close a cycle among themselves.
set -euo pipefail

build=${1:?usage: check-link-graph.sh <configured build dir>}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --graphviz="$work/deps.dot" "$build" >/dev/null

# "nodeN" [ label = "name", shape = ... ];  ->  nodeN name
sed -n 's/^ *"\(node[0-9]*\)" \[ label = "\([^"]*\)".*/\1 \2/p' "$work/deps.dot" |
  awk '$2 !~ /::/ && $2 !~ /^\//' >"$work/nodes"
# "nodeA" -> "nodeB" ...  ->  nodeA nodeB, both among the project's targets
sed -n 's/^ *"\(node[0-9]*\)" -> "\(node[0-9]*\)".*/\1 \2/p' "$work/deps.dot" |
  awk 'NR == FNR { own[$1] = 1; next } ($1 in own) && ($2 in own)' "$work/nodes" - >"$work/edges"

if ! tsort "$work/edges" >/dev/null 2>"$work/loop"; then
  echo "link graph: the project's libraries link in a cycle through (among others):" >&2
  # tsort names the nodes of each loop it breaks, one a line after an "input contains a loop" line;
  # the first loop is enough to find the link that closes it.
  awk 'NR == FNR { name[$1] = $2; next }
       /input contains a loop/ { if (++loops > 1) exit; next }
       { sub(/^tsort: /, ""); print "  " name[$0] }' "$work/nodes" "$work/loop" >&2
  exit 1
fi
echo "link graph: no cycle among $(wc -l <"$work/nodes") targets and $(wc -l <"$work/edges") links" >&2
