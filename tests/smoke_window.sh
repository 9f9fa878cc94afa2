#!/usr/bin/env bash
# Starts the real program on a private X server (the xcb platform, as a user
# gets it) and checks that the calculator window appears with its exact title.
set -euo pipefail
program=$1
. "$(dirname "$0")/private_xserver.sh"

start_private_xserver

run_program "$program"
for _ in $(seq 300); do # Wine takes a few seconds to start a program
  if xwininfo -root -tree 2>/dev/null | grep -q '"Quorvel Vol. 1.3": ('; then
    echo "window \"Quorvel Vol. 1.3\" is up"
    exit 0
  fi
  kill -0 "$app_pid" 2>/dev/null || { echo "the program ended early:"; cat "$workdir/app.log"; exit 1; }
  sleep 0.1
done
echo "no window titled \"Quorvel Vol. 1.3\" appeared"; cat "$workdir/app.log"; exit 1
