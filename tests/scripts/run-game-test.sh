#!/usr/bin/env bash
# scripts/run-game.sh prints the game's log on standard output and nothing else: a copy of it runs in a
# scratch tree whose installer, cmake and game are stand-ins that each print one line.
set -euo pipefail
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/scripts" "$scratch/bin" "$scratch/build/release/app"
cp "$source_dir/scripts/run-game.sh" "$scratch/scripts/"
stub() {
  printf '#!/usr/bin/env bash\necho "%s"\n' "$2" >"$1"
  chmod +x "$1"
}
stub "$scratch/scripts/install-deps.sh" "installing: packages"
stub "$scratch/bin/cmake" "cmake output"
stub "$scratch/build/release/app/dreadkin" "the game's log"
PATH="$scratch/bin:$PATH" bash "$scratch/scripts/run-game.sh" >"$scratch/out" 2>"$scratch/err"
status=0
if [ "$(cat "$scratch/out")" != "the game's log" ]; then
  echo "standard output holds more than the game's log:" >&2
  cat "$scratch/out" >&2
  status=1
fi
for line in "installing: packages" "cmake output"; do
  if ! grep -qx "$line" "$scratch/err"; then
    echo "standard error lacks \"$line\"" >&2
    status=1
  fi
done
exit $status
