#!/usr/bin/env bash
# Lays out the project's Wine route under build/wine-route (or $RINDLE_WINE_ROUTE): copies of
# the system's 32- and 64-bit Wine loaders in a folder of their own, beside a wine-preloader
# that starts the 32-bit half of Wine. Where this kernel runs 32-bit code, that preloader is
# Debian's static one as it is; where it does not, it runs the same preloader under
# qemu-i386-static, which then loads the 32-bit Wine loader and its libraries inside the
# emulator. Nothing of the system's Wine packages is changed. Quick when the route is current.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
route=${RINDLE_WINE_ROUTE:-$here/build/wine-route}
bin=$route/usr/lib/wine
system_bin=/usr/lib/wine
version=$(dpkg-query -W -f='${Version}' wine32:i386)

# Debian's wine32-preloader, unpacked here rather than installed: installed, it would put an
# i386 program where the system's Wine execs it.
fetch_preloader() {
  local dir
  dir=$(mktemp -d)
  trap 'rm -rf "$dir"' RETURN
  # apt drops to its own user for downloads; let it write here.
  if [ "$(id -u)" -eq 0 ] && id _apt >/dev/null 2>&1; then chown _apt "$dir"; fi
  if ! (cd "$dir" && apt-get download -qq "wine32-preloader:i386=$version") 2>/dev/null; then
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    (cd "$dir" && apt-get download -qq "wine32-preloader:i386=$version")
  fi
  dpkg-deb -x "$dir"/wine32-preloader_*.deb "$dir/unpacked"
  install -m 755 "$dir/unpacked/usr/lib/wine/wine-preloader.static" "$bin/wine-preloader.static"
  echo "$version" > "$route/preloader-version"
}

mkdir -p "$bin" "$route/usr/lib/i386-linux-gnu" "$route/usr/lib/x86_64-linux-gnu" "$route/usr/share"
if [ "$(cat "$route/preloader-version" 2>/dev/null)" != "$version" ] ||
   [ ! -f "$bin/wine-preloader.static" ]; then
  fetch_preloader
fi
# Copies, not links: Wine finds its libraries and its 32-bit half beside the loader's real path.
for loader in wine wine64; do
  cmp -s "$system_bin/$loader" "$bin/$loader" || install -m 755 "$system_bin/$loader" "$bin/$loader"
done
ln -sfn "$system_bin/wineserver" "$bin/wineserver"
ln -sfn /usr/lib/i386-linux-gnu/wine "$route/usr/lib/i386-linux-gnu/wine"
ln -sfn /usr/lib/x86_64-linux-gnu/wine "$route/usr/lib/x86_64-linux-gnu/wine"
ln -sfn /usr/share/wine "$route/usr/share/wine"

# Decided by trying: the static preloader is the smallest 32-bit program at hand, and without
# arguments it prints its usage. A kernel without 32-bit user code refuses to start it.
runs() { "$@" 2>&1 | grep -q '^Usage:'; }
emulator=""
if ! runs "$bin/wine-preloader.static"; then
  emulator=$(command -v qemu-i386-static || true)
  if [ -z "$emulator" ] || ! runs "$emulator" "$bin/wine-preloader.static"; then
    echo "wine-route: 32-bit programs run neither natively nor under qemu-i386-static" >&2
    exit 1
  fi
fi
preloader="#!/bin/sh
# Starts the 32-bit half of Wine$([ -n "$emulator" ] && echo " under qemu user-mode emulation").
exec ${emulator:+$emulator }\"$bin/wine-preloader.static\" \"\$@\""
if [ "$(cat "$bin/wine-preloader" 2>/dev/null)" != "$preloader" ]; then
  printf '%s\n' "$preloader" > "$bin/wine-preloader.new"
  chmod 755 "$bin/wine-preloader.new"
  mv "$bin/wine-preloader.new" "$bin/wine-preloader"
fi
