#!/usr/bin/env bash
# Configures and builds every tree: both modules first, since native tests read them.
set -eu
cd "$(dirname "$0")/.."
presets=${RINDLE_PRESETS:-"win64 win32 native native-asan native32"}
jobs=$(nproc)
for p in $presets; do
  echo "== build $p"
  cmake --preset "$p" >/dev/null
  cmake --build --preset "$p" -j "$jobs"
done
