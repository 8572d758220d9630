#!/usr/bin/env bash
# Installs what the builds and tests need beyond g++, cmake, GoogleTest and Google Benchmark,
# then lays out the Wine route that runs 32- and 64-bit Windows programs alike.
# Installs nothing when everything is already there.
set -eu
cd "$(dirname "$0")/.."
packages=(
  cmake make g++ libgtest-dev libbenchmark-dev googletest
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
  wine wine64 wine32:i386 fonts-wine fonts-liberation xvfb xauth libstb-dev
  g++-i686-linux-gnu qemu-user-static
)
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
# Debian's 32-bit Wine comes from the i386 architecture.
dpkg --print-foreign-architectures | grep -qx i386 || $sudo dpkg --add-architecture i386
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  $sudo apt-get update -qq
  # On a kernel without 32-bit user code, some i386 packages' scripts report "Exec format error"
  # for their 32-bit helpers and carry on; nothing here needs those helpers.
  $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi
scripts/wine-route.sh
