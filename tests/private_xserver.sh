# Sourced by the tests that run the real program on the xcb platform. Gives
# the test a scratch folder ($workdir) and, with start_private_xserver, an X
# server (Xvfb) of its own; on exit both go, with the program that
# run_program started. run_program starts the program, under the emulator
# that MORVESSA_EMULATOR names when it is set (Wine, for the Windows build).
#
# Windows programs under Wine share one X display per Wine session, so there
# MORVESSA_SHARED_DISPLAY names the display that the test run started, and
# no private server is started. Other programs may show windows there too:
# a test looks only at windows of the program it started (program_window).
. "$(dirname "${BASH_SOURCE[0]}")/../scripts/xvfb.sh"
workdir=$(mktemp -d)
app_pid=
cleanup() {
  # The program's whole session: under Wine that holds the program itself
  # beside the launcher whose pid is $app_pid.
  [ -n "$app_pid" ] && { kill -- "-$app_pid" || kill "$app_pid"; } 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$workdir"
}
trap cleanup EXIT

# Reports on stderr, since some steps hand back a window id on stdout, and
# ends the test. $fail_label, when set, names the case.
fail() {
  {
    echo "FAIL${fail_label:+ ($fail_label)}: $*"
    echo "--- program output:"; cat "$workdir/app.log" 2>/dev/null || true
    echo "--- windows:"; xwininfo -root -tree 2>/dev/null | grep -v 'has no name' || true
  } >&2
  exit 1
}

start_private_xserver() {
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
  for tool in xdotool xprop xwininfo; do
    command -v "$tool" >/dev/null || fail "$tool is missing (Debian packages: xdotool x11-utils)"
  done
  if [ -n "${MORVESSA_SHARED_DISPLAY:-}" ]; then
    export DISPLAY=$MORVESSA_SHARED_DISPLAY
    return 0
  fi
  start_xvfb "$workdir" || fail "no X server"
}

# Starts the program in the background in a session of its own, whose id is
# $app_pid (setsid does not fork here: a script's background job is no
# process group leader), its output in $workdir/app.log. Under Wine $app_pid
# is the launcher, which lives as long as the program and ends with its
# status; the program's own process joins the session.
run_program() {
  setsid ${MORVESSA_EMULATOR:+"$MORVESSA_EMULATOR"} "$@" >"$workdir/app.log" 2>&1 &
  app_pid=$!
}

app_running() { kill -0 "$app_pid" 2>/dev/null; }

# Fails the test when the program has ended.
require_running() { app_running || fail "the program ended${1:+ $1}"; }

readonly tool_timeout=5 # seconds for one X tool call, which may wait on the server

# The id of a shown top-level window with exactly this title that belongs to
# the program started here: the process in its _NET_WM_PID (which Qt's xcb
# platform and Wine both set) is in the program's session. Prints nothing
# when there is none; never fails, as an X call that errs or times out (the
# server may be busy with windows coming and going) just finds nothing.
program_window() {
  local id pid
  for id in $(timeout "$tool_timeout" xdotool search --onlyvisible --name "^${1//./\\.}\$" 2>/dev/null); do
    pid=$(timeout "$tool_timeout" xprop -id "$id" _NET_WM_PID 2>/dev/null | sed -n 's/^.* = \([0-9]*\)$/\1/p')
    if [ -n "$pid" ] && [ "$(session_of "$pid")" = "$app_pid" ]; then
      echo "$id"
      return 0
    fi
  done
}

# The session id of a process, if it runs: the fourth field after the
# command name in /proc/PID/stat (the name is in parentheses and may hold
# spaces and parentheses itself).
session_of() {
  local stat session
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
  read -r _ _ _ session _ <<<"${stat##*) }"
  echo "$session"
}

# Waits for the program's window with this title and prints its id; fails
# the test as soon as the program ends, or after $2 seconds (60 by default:
# Wine under load is slow to start a program).
await_program_window() {
  local name=$1 deadline=$((SECONDS + ${2:-60})) id=
  until id=$(program_window "$name") && [ -n "$id" ]; do
    require_running "before its window \"$name\" appeared"
    [ "$SECONDS" -lt "$deadline" ] || fail "no window titled \"$name\" of the program appeared"
    sleep 0.1
  done
  require_running "as its window \"$name\" appeared"
  echo "$id"
}

# A path as the program sees it: Windows programs under Wine see the Unix
# file system as drive Z:.
program_path() {
  if [ -n "${MORVESSA_EMULATOR:-}" ]; then echo "Z:$1"; else echo "$1"; fi
}
