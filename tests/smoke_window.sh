#!/usr/bin/env bash
# Starts the real program on a private X server (the xcb platform, as a user
# gets it) and checks that the calculator window appears with its exact title
# and its icon.
set -euo pipefail
program=$1
. "$(dirname "$0")/private_xserver.sh"

start_private_xserver

run_program "$program"
window=
for _ in $(seq 300); do # Wine takes a few seconds to start a program
  window=$(xwininfo -root -tree 2>/dev/null | awk '/"Quorvel Vol. 1.3": \(/ { print $1; exit }' \
           || true)
  [ -n "$window" ] && break
  kill -0 "$app_pid" 2>/dev/null || { echo "the program ended early:"; cat "$workdir/app.log"; exit 1; }
  sleep 0.1
done
[ -n "$window" ] || { echo "no window titled \"Quorvel Vol. 1.3\" appeared"; cat "$workdir/app.log"; exit 1; }
echo "window \"Quorvel Vol. 1.3\" is up"

# The window icon comes after the first paint, and must still reach the
# window system with its small images. A Windows window has a small and a
# big icon only, which Wine hands on.
wanted="Icon (16 x 16) Icon (32 x 32) Icon (48 x 48)"
[ -n "${MORVESSA_EMULATOR:-}" ] && wanted="Icon (16 x 16) Icon (32 x 32)"
icons=
for _ in $(seq 100); do
  icons=$(xprop -id "$window" _NET_WM_ICON 2>/dev/null | grep -o 'Icon ([0-9]* x [0-9]*)' | sort -u \
          | paste -sd ' ' || true)
  [ "$icons" = "$wanted" ] && { echo "the window carries its icon: $icons"; exit 0; }
  sleep 0.1
done
echo "the window's icon did not reach the X server: wanted \"$wanted\", found \"$icons\""
exit 1
