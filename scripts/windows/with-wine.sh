#!/usr/bin/env bash
# Runs a command (the Windows tests) with one Wine session ready for it: a
# fresh Wine prefix in the given folder, its wineserver started and kept
# running for the whole command, and one X server (Xvfb) that every Windows
# program of the session uses. Everything goes again when the command ends.
#
# Usage: with-wine.sh PREFIX_FOLDER COMMAND [ARGS...]
set -euo pipefail
prefix=$(realpath -m "$1") # Wine takes only an absolute prefix
shift
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver

rm -rf "$prefix"
mkdir -p "$prefix"
export WINEPREFIX=$prefix WINEDEBUG=-all
unset WAYLAND_DISPLAY

xvfb_pid=
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

. "$(dirname "$0")/../xvfb.sh"
start_xvfb "$prefix"
export MORVESSA_SHARED_DISPLAY=$DISPLAY

# A persistent wineserver, started before anything else and away from the
# caller's output: the first program would otherwise start one that holds
# the caller's pipes open after the tests.
"$wineserver" -p </dev/null >"$prefix/wineserver.log" 2>&1 \
  || { echo "wineserver did not start:"; cat "$prefix/wineserver.log"; exit 1; }
# The prefix is made without Wine's .NET and HTML engines, which it would
# offer to download.
WINEDLLOVERRIDES="mscoree,mshtml=" "$wine" wineboot --init </dev/null >"$prefix/wineboot.log" 2>&1 \
  || { echo "wineboot failed:"; cat "$prefix/wineboot.log"; exit 1; }
# A program that crashes ends within seconds instead of waiting on Wine's
# "Program Error" dialog, which nobody answers.
"$wine" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
  </dev/null >>"$prefix/wineboot.log" 2>&1 \
  || { echo "could not turn off Wine's crash dialog:"; cat "$prefix/wineboot.log"; exit 1; }

"$@"
