# Sourced by the scripts that start Wine. Every Wine call goes through the loaders of the
# project's own Wine route (made by scripts/wine-route.sh), never through plain `wine`: with
# Debian's 32-bit Wine installed, `wine`, `wineboot` and their kin prefer the 32-bit loader,
# which a kernel without 32-bit user code cannot start, even for 64-bit programs.
rindle_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
wine_route=${RINDLE_WINE_ROUTE:-$rindle_root/build/wine-route}
wine_bin=$wine_route/usr/lib/wine
# The 64-bit loader runs 64-bit and 32-bit programs alike; it starts a 32-bit process through
# the route's wine-preloader, natively or under qemu, whichever this machine needs.
wine_loader=$wine_bin/wine64
wine_server=$wine_bin/wineserver
export WINEPREFIX=${WINEPREFIX:-$rindle_root/build/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko installers, and no menu or MIME files written into the user's home.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}
if [ ! -x "$wine_loader" ]; then
  echo "wine: no Wine route at $wine_route; scripts/install-deps.sh makes it" >&2
  exit 1
fi
