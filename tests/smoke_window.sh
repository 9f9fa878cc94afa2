#!/usr/bin/env bash
# Starts the real program on a private X server (the xcb platform, as a user
# gets it) and checks that its calculator window appears with its exact title
# and its icon, with the program running throughout.
set -euo pipefail
program=$1
. "$(dirname "$0")/private_xserver.sh"

export LC_ALL=C.UTF-8
readonly title="Quorvel Vol. 1.3"

start_private_xserver
run_program "$program"
window=$(await_program_window "$title")
echo "window \"$title\" is up"

# The window icon comes after the first paint, and must still reach the
# window system with its small images. A Windows window has a small and a
# big icon only, which Wine hands on.
wanted="Icon (16 x 16) Icon (32 x 32) Icon (48 x 48)"
[ -n "${MORVESSA_EMULATOR:-}" ] && wanted="Icon (16 x 16) Icon (32 x 32)"
icons=
for _ in $(seq 100); do
  require_running "while its icon was awaited"
  icons=$(timeout "$tool_timeout" xprop -id "$window" _NET_WM_ICON 2>/dev/null \
          | grep -o 'Icon ([0-9]* x [0-9]*)' | sort -u | paste -sd ' ' || true)
  if [ "$icons" = "$wanted" ]; then
    require_running "after its icon came"
    echo "the window carries its icon: $icons"
    exit 0
  fi
  sleep 0.1
done
fail "the window's icon did not reach the X server: wanted \"$wanted\", found \"$icons\""
