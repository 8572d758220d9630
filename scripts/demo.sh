#!/usr/bin/env bash
# Smooths the bundled sample artwork through the real rindle64.8bf in the stand-in host.
set -eu
cd "$(dirname "$0")/.."
out=build/demo
mkdir -p "$out"
host=build/win64/rindlehost.exe
if [ ! -f "$host" ]; then
  echo "The stand-in host is not built yet: built the modules only (build/win64/rindle64.8bf, build/win32/rindle32.8bf)."
  exit 0
fi
cp samples/artwork.png "$out/before.png"
scripts/wine-run.sh "$host" --module build/win64/rindle64.8bf "$out/before.png" "$out/after.png"
echo "Smoothed samples/artwork.png through rindle64.8bf: $out/before.png -> $out/after.png"
