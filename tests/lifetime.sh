#!/usr/bin/env bash
# Starts the real program on a private X server and closes its windows the way
# a window manager does (WM_DELETE_WINDOW), checking that the process lives
# exactly as long as one of its windows is open.
#
# Usage: lifetime.sh PROGRAM XCLOSE SCENARIO, where SCENARIO is
#   no-help          close the calculator without opening the help window
#   calculator-first open help, close the calculator, then the help window
#   help-first       open help, close the help window, then the calculator
set -euo pipefail
program=$1
xclose=$2
scenario=$3

# xdotool matches titles as text of the current locale, and "도움말" needs UTF-8.
export LC_ALL=C.UTF-8

readonly calculator_title="Quorvel Vol. 1.3"
readonly help_title="도움말"
# The help button, in pixels of the calculator's client area (the button
# runs past the area's 316 x 551, so aim inside the visible part).
readonly help_button_x=290
readonly help_button_y=543
readonly poll_interval=0.05
readonly window_timeout=60   # seconds for a window to appear or go (Wine under load is slow to start)
readonly exit_timeout=30     # seconds for the process to end
readonly click_timeout=3     # seconds for a click on the help button to show its window
readonly click_attempts=5
# After a close that must not end the process, it has this long to end anyway.
readonly grace_ms=1500

. "$(dirname "$0")/private_xserver.sh"
fail_label=$scenario

# Polls `condition` (a command) until it holds or `seconds` pass.
wait_until() {
  local seconds=$1; shift
  local deadline=$((SECONDS + ${seconds%.*} + 1))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep "$poll_interval"
  done
}

has_window() { [ -n "$(program_window "$1")" ]; }
window_gone() { ! xwininfo -id "$1" >/dev/null 2>&1; }
app_ended() { ! app_running; }

close_window() {
  local id=$1 title=$2
  "$xclose" "$id" || fail "could not ask \"$title\" to close"
  wait_until "$window_timeout" window_gone "$id" || fail "\"$title\" did not close"
}

# Watches the process for a while after a close that must leave it running.
expect_running() {
  local still_shown=$1
  local until_ms=$(( $(date +%s%3N) + grace_ms ))
  while [ "$(date +%s%3N)" -lt "$until_ms" ]; do
    app_running || fail "the process ended while \"$still_shown\" should stay open"
    sleep "$poll_interval"
  done
  has_window "$still_shown" || fail "\"$still_shown\" is gone"
}

expect_exit_ok() {
  wait_until "$exit_timeout" app_ended || fail "the process still runs with no window left"
  local status=0
  wait "$app_pid" || status=$?
  app_pid=
  [ "$status" -eq 0 ] || fail "the process ended with status $status"
}

open_help() {
  local calculator=$1
  for _ in $(seq "$click_attempts"); do
    timeout "$tool_timeout" xdotool windowfocus --sync "$calculator" 2>/dev/null || true
    # The pointer comes from elsewhere, as a hand's does: a pointer already
    # resting on the spot (from an earlier test) gives Wine no motion to
    # learn that it is over the new window.
    timeout "$tool_timeout" xdotool mousemove --window "$calculator" --sync \
      "$((help_button_x - 40))" "$((help_button_y - 40))" \
      mousemove --window "$calculator" --sync "$help_button_x" "$help_button_y" click 1 || true
    local help=
    wait_until "$click_timeout" has_window "$help_title" && help=$(program_window "$help_title")
    require_running "while \"$help_title\" was opened"
    if [ -n "$help" ]; then
      echo "$help"
      return
    fi
  done
  fail "\"$help_title\" did not open"
}

start_private_xserver
run_program "$program"
calculator=$(await_program_window "$calculator_title" "$window_timeout")

case $scenario in
  no-help)
    has_window "$help_title" && fail "\"$help_title\" is open before anyone asked for it"
    close_window "$calculator" "$calculator_title"
    ;;
  calculator-first)
    help=$(open_help "$calculator")
    close_window "$calculator" "$calculator_title"
    expect_running "$help_title"
    [ "$(program_window "$help_title")" = "$help" ] || fail "another \"$help_title\" window appeared"
    close_window "$help" "$help_title"
    ;;
  help-first)
    help=$(open_help "$calculator")
    close_window "$help" "$help_title"
    expect_running "$calculator_title"
    close_window "$calculator" "$calculator_title"
    ;;
  *)
    echo "unknown scenario: $scenario"; exit 2
    ;;
esac
expect_exit_ok
echo "$scenario: the process ended with its last window"
