#!/usr/bin/env bash
# Smooths the sample artwork with both modules, each through the stand-in host built for its
# processor, at the defaults and at other values, and requires the same bytes from both.
# Each tree's rindlehost.exe loads the module beside it: rindle32.8bf or rindle64.8bf.
# usage: modules_agree_test.sh WIN32_TREE WIN64_TREE ARTWORK OUTDIR
set -eu
tree32=$1 tree64=$2 artwork=$3 out=$4
wine_run=$(dirname "$0")/../../scripts/wine-run.sh
for file in "$tree32"/{rindlehost.exe,rindle32.8bf} "$tree64"/{rindlehost.exe,rindle64.8bf} "$artwork"; do
  [ -f "$file" ] || { echo "missing: $file" >&2; exit 1; }
done
rm -rf "$out"
mkdir -p "$out"
cases=(
  ""
  "--threshold 20 --softness 90"
  "--threshold 0 --softness 100 --bias 100"
  "--threshold 40 --softness 40 --bias 75"
)
failed=0
for i in "${!cases[@]}"; do
  read -ra values <<< "${cases[$i]}"
  for bits in 32 64; do
    tree=tree$bits
    "$wine_run" "${!tree}/rindlehost.exe" "${values[@]}" "Z:$artwork" "Z:$out/$i-$bits.png"
  done
  if cmp "$out/$i-32.png" "$out/$i-64.png"; then
    echo "same bytes: ${cases[$i]:-defaults}"
  else
    echo "the modules differ: ${cases[$i]:-defaults}" >&2
    failed=1
  fi
done
# Each set of values must change the picture in its own way, or the comparison shows nothing.
if [ "$(md5sum "$out"/*-64.png | cut -d' ' -f1 | sort -u | wc -l)" -ne ${#cases[@]} ]; then
  echo "two sets of values gave the same picture" >&2
  failed=1
fi
exit $failed
