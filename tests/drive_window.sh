#!/usr/bin/env bash
# Drives the real program through the window system, as a player would: types
# the worked example (1995 and 1003) into the two boxes with the keyboard,
# clicks "계산" with the mouse, and reads the fourteen results through the
# program's test probe (built in with MORVESSA_TEST_PROBE).
#
# Usage: drive_window.sh PROGRAM
set -euo pipefail
program=$1
. "$(dirname "$0")/private_xserver.sh"

export LC_ALL=C.UTF-8
readonly title="Quorvel Vol. 1.3"
# Points inside the controls, in pixels of the calculator's client area.
readonly t1_x=150 t1_y=80    # T1: 136,72 to 217,90
readonly t2_x=150 t2_y=112   # T2: 136,104 to 217,122
readonly co1_x=268 co1_y=96  # 계산: 240,72 to 297,121
# The worked example: 1995 in the first box, 1003 in the second; each value
# rounded to a whole number (옵션 없음 4466.3920, 7% 4639.3894, ...).
readonly expected="La13=4466
L1=4639
L2=4873
L3=5279
L4=5686
L5=5062
L6=5484
L7=5906
L8=5250
L9=5688
L10=6126
L11=5439
L12=5898
L13=6346"

fail() {
  echo "FAIL: $*"
  echo "--- program output:"; cat "$workdir/app.log" 2>/dev/null || true
  exit 1
}

for tool in xdotool xwininfo; do
  command -v "$tool" >/dev/null || fail "$tool is missing (Debian packages: xdotool x11-utils)"
done
start_private_xserver || fail "no X server"

probe=$workdir/results.txt
MORVESSA_PROBE_FILE=$(program_path "$probe") run_program "$program"

window=
for _ in $(seq 300); do # Wine takes a few seconds to start a program
  window=$(xdotool search --onlyvisible --name "^${title//./\\.}\$" 2>/dev/null) || true
  window=${window%%$'\n'*}
  [ -n "$window" ] && break
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended early"
  sleep 0.1
done
[ -n "$window" ] || fail "no window titled \"$title\" appeared"
echo "window \"$title\" is up"

# Clicks at a point of the client area and waits until the click is through.
click() { xdotool mousemove --window "$window" --sync "$1" "$2" click 1; sleep 0.3; }

# Empties the box that has the focus (after a failed attempt), with keys
# that the boxes take: End, then Backspace up to the boxes' ten characters.
clear_box() { xdotool key --delay 20 End $(printf 'BackSpace %.0s' $(seq 10)); }

for attempt in 1 2 3; do
  rm -f "$probe"
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  click "$t1_x" "$t1_y"
  clear_box
  xdotool type --delay 50 1995
  click "$t2_x" "$t2_y"
  clear_box
  xdotool type --delay 50 1003
  click "$co1_x" "$co1_y"
  for _ in $(seq 50); do [ -s "$probe" ] && break; sleep 0.1; done
  [ -s "$probe" ] && [ "$(cat "$probe")" = "$expected" ] && break
  echo "attempt $attempt: the results read"; cat "$probe" 2>/dev/null || echo "(none)"
done
[ -s "$probe" ] || fail "no results after clicking \"계산\""
[ "$(cat "$probe")" = "$expected" ] || { diff <(echo "$expected") "$probe" || true; fail "wrong results"; }
echo "La13 shows $(sed -n 's/^La13=//p' "$probe"), and the other thirteen results are right"
