#!/usr/bin/env bash
# Installs the build into a temporary prefix, moves the build tree's asset tree out of view and
# runs the installed game and simulator: they must find their library through their run path and
# their assets beside it, with nothing of the build tree.
# Usage: check-install.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
assets="$build/assets"
hidden="$build/assets.hidden-by-install-check"
prefix=""

fail() { echo "check-install: $*" >&2; exit 1; }
restore() {
  if [ -d "$hidden" ] && [ ! -e "$assets" ]; then mv "$hidden" "$assets"; fi
  if [ -n "$prefix" ]; then rm -rf "$prefix"; fi
}
# A run killed half way left the tree hidden: put it back before anything else.
restore
prefix=$(mktemp -d "${TMPDIR:-/tmp}/gleamseeker-install.XXXXXX")
trap restore EXIT
trap 'exit 1' INT TERM

cmake --install "$build" --prefix "$prefix" >/dev/null
for program in gleamseeker gleamseeker-sim; do
  runpath=$(readelf -d "$prefix/bin/$program" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
  [ "$runpath" = '$ORIGIN/../lib' ] || fail "$program has the run path \"$runpath\""
done
[ -f "$prefix/share/gleamseeker/assets/asset-list.txt" ] || fail "no asset tree in $prefix/share/gleamseeker"
# The desktop conventions: an entry, the metainfo, the icon at every usual size, the man pages.
share="$prefix/share"
for file in "$share"/applications/*.desktop "$share"/metainfo/*.metainfo.xml "$share"/man/man6/gleamseeker.6.gz \
  "$share"/man/man1/gleamseeker-sim.1.gz "$share"/icons/hicolor/{16x16,24x24,32x32,48x48,64x64,128x128,256x256,512x512}/apps/*.png; do
  [ -f "$file" ] || fail "the install has no ${file#"$prefix"/}"
done
# Each icon is as large as its folder says (a PNG's width and height follow its signature).
for icon in "$share"/icons/hicolor/*/apps/*.png; do
  size=$(basename "$(dirname "$(dirname "$icon")")")
  read -r w0 w1 w2 w3 h0 h1 h2 h3 < <(od -An -tu1 -j16 -N8 "$icon")
  drawn="$((w0 << 24 | w1 << 16 | w2 << 8 | w3))x$((h0 << 24 | h1 << 16 | h2 << 8 | h3))"
  [ "$drawn" = "$size" ] || fail "the icon in $size is $drawn"
done

mv "$assets" "$hidden"
cd "$prefix"
unset LD_LIBRARY_PATH
export XDG_DATA_HOME="$prefix/data"

"$prefix/bin/gleamseeker" --headless --frames 240 --screenshot "$prefix/s.png" 2>"$prefix/game.log" ||
  fail "the installed game failed: $(cat "$prefix/game.log")"
# The start screen is a full picture; a black or empty frame compresses to a few kilobytes.
size=$(stat -c %s "$prefix/s.png")
[ "$size" -gt 50000 ] || fail "the screenshot holds only $size bytes"

"$prefix/bin/gleamseeker-sim" --levels 1-3 --games 2 >"$prefix/sim.txt" 2>"$prefix/sim.log" ||
  fail "the installed simulator failed: $(cat "$prefix/sim.log")"
played=$(grep -c '^level [123] games 2 won ' "$prefix/sim.txt" || true)
[ "$played" -eq 3 ] || fail "the simulator reported $played of 3 levels: $(cat "$prefix/sim.txt")"
# The level tool, when it was built, is installed beside them.
if [ -x "$prefix/bin/gleamseeker-level" ]; then
  "$prefix/bin/gleamseeker-level" --version >/dev/null || fail "the installed level tool does not start"
fi
echo "check-install: the installed game and simulator ran from $prefix"
