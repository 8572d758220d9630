#!/usr/bin/env bash
# Smooths the bundled sample artwork through the real rindle64.8bf in the stand-in host and
# leaves the picture before and after under build/demo/. Extra arguments go to rindlehost,
# e.g. scripts/demo.sh --threshold 20 --softness 90.
set -eu
cd "$(dirname "$0")/.."
out=build/demo
host=build/win64/rindlehost.exe
module=build/win64/rindle64.8bf
for file in "$host" "$module" samples/artwork.png; do
  if [ ! -f "$file" ]; then
    echo "demo: $file is missing; 'make demo' builds the modules and the stand-in host first" >&2
    exit 1
  fi
done
mkdir -p "$out"
cp samples/artwork.png "$out/before.png"
rm -f "$out/after.png"
scripts/wine-run.sh "$host" --module "$module" "$@" "$out/before.png" "$out/after.png"
echo "demo: before $out/before.png, after $out/after.png"
