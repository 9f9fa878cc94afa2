# Sourced by the tests that run the real program on the xcb platform. Gives
# the test a scratch folder ($workdir) and, with start_private_xserver, an X
# server (Xvfb) of its own; on exit both go, with the program whose pid the
# test leaves in $app_pid. run_program starts the program, under the
# emulator that MORVESSA_EMULATOR names when it is set (Wine, for the Windows
# build).
#
# Windows programs under Wine share one X display per Wine session, so there
# MORVESSA_SHARED_DISPLAY names the display that the test run started, and
# no private server is started.
. "$(dirname "${BASH_SOURCE[0]}")/../scripts/xvfb.sh"
workdir=$(mktemp -d)
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$workdir"
}
trap cleanup EXIT

start_private_xserver() {
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
  if [ -n "${MORVESSA_SHARED_DISPLAY:-}" ]; then
    export DISPLAY=$MORVESSA_SHARED_DISPLAY
    return 0
  fi
  start_xvfb "$workdir"
}

# Starts the program in the background, its output in $workdir/app.log.
run_program() {
  ${MORVESSA_EMULATOR:+"$MORVESSA_EMULATOR"} "$@" >"$workdir/app.log" 2>&1 &
  app_pid=$!
}

# A path as the program sees it: Windows programs under Wine see the Unix
# file system as drive Z:.
program_path() {
  if [ -n "${MORVESSA_EMULATOR:-}" ]; then echo "Z:$1"; else echo "$1"; fi
}
