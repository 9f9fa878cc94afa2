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

start_private_xserver
probe=$workdir/results.txt
MORVESSA_PROBE_FILE=$(program_path "$probe") run_program "$program"
window=$(await_program_window "$title")
echo "window \"$title\" is up"

# Clicks at a point of the client area and waits until the click is through.
click() { xdotool mousemove --window "$window" --sync "$1" "$2" click 1; sleep 0.3; }

# Empties the box that has the focus (after a failed attempt), with keys
# that the boxes take: End, then Backspace up to the boxes' ten characters.
clear_box() { xdotool key --delay 20 End $(printf 'BackSpace %.0s' $(seq 10)); }

# The probe writes what the two boxes held when "계산" was clicked, then the
# fourteen results. Only input that Wine or the X server lost (a keystroke,
# a click) earns another try; with the boxes right, the results must be too.
readonly boxes=$'T1=1995\nT2=1003'
for attempt in 1 2 3; do
  require_running "before try $attempt"
  rm -f "$probe"
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  click "$t1_x" "$t1_y"
  clear_box
  xdotool type --delay 50 1995
  click "$t2_x" "$t2_y"
  clear_box
  xdotool type --delay 50 1003
  click "$co1_x" "$co1_y"
  for _ in $(seq 50); do
    require_running "while its results were awaited"
    [ -s "$probe" ] && break
    sleep 0.1
  done
  if [ ! -s "$probe" ]; then
    echo "attempt $attempt: no results: the click on \"계산\" was lost"
    continue
  fi
  held=$(grep '^T[12]=' "$probe" || true)
  if [ "$held" != "$boxes" ]; then
    echo "attempt $attempt: keystrokes were lost, the boxes held:"; echo "$held"
    continue
  fi
  results=$(grep -v '^T[12]=' "$probe" || true)
  if [ "$results" != "$expected" ]; then
    diff <(echo "$expected") <(echo "$results") || true
    fail "wrong results for 1995 and 1003"
  fi
  require_running "after it showed its results"
  echo "La13 shows $(sed -n 's/^La13=//p' "$probe"), and the other thirteen results are right"
  exit 0
done
fail "after three tries the boxes never held 1995 and 1003 when \"계산\" was clicked"
