#!/usr/bin/env bash
# What a second scripts/play does: configure again, build the game; it must have no work to do
# (a configure that rewrote a source, or a step that always runs, would relink the game).
# Usage: check-quiet-rebuild.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
targets=(--target gleamseeker-desktop gleamseeker-sim)
cmake --build "$build" "${targets[@]}" >/dev/null
cmake "$build" >/dev/null
out=$(cmake --build "$build" "${targets[@]}")
if ! grep -q "no work to do" <<<"$out"; then
  echo "check-quiet-rebuild: building again after a configure did work:" >&2
  echo "$out" >&2
  exit 1
fi
echo "check-quiet-rebuild: nothing to do"
