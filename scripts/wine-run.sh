#!/usr/bin/env bash
# Runs a Windows program, 32- or 64-bit, under Wine with a private prefix inside the build tree,
# without the Mono/Gecko installers and without Wine's debug chatter.
set -eu
. "$(dirname "$0")/wine-env.sh"
if [ ! -f "$WINEPREFIX/.rindle-ready" ]; then
  mkdir -p "$WINEPREFIX"
  # Tests may start together; one of them makes the prefix, the others wait for it.
  exec 9>"$WINEPREFIX.lock"
  flock 9
  if [ ! -f "$WINEPREFIX/.rindle-ready" ]; then
    # Made, or brought up to date, through the 32-bit loader: a prefix made by a 64-bit loader
    # without the 32-bit half beside it has an empty 32-bit system folder, in which no 32-bit
    # program finds kernel32.dll. Setting up, a 32-bit helper calls an unimplemented function
    # of Wine's; without the debugger it just ends, where the debugger would wait on screen.
    WINELOADERNOEXEC=1 WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winedbg.exe=d" \
      "$wine_bin/wine-preloader" "$wine_bin/wine" wineboot -u >/dev/null 2>&1 || true
    # A crashing test must end, not wait in the interactive crash debugger; 32-bit programs
    # read their own view of the registry.
    for view in 64 32; do
      "$wine_loader" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
        /v Debugger /t REG_SZ /d '' /f /reg:$view >/dev/null 2>&1 || true
    done
    # Bounded, so that a Wine process that never ends cannot hold up every test.
    timeout 300 "$wine_server" -w || true
    touch "$WINEPREFIX/.rindle-ready"
  fi
  exec 9>&-
fi
exec "$wine_loader" "$@"
