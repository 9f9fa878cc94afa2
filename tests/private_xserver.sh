# Sourced by the tests that run the real program on the xcb platform. Gives
# the test a scratch folder ($workdir) and, with start_private_xserver, an X
# server (Xvfb) of its own; on exit both go, with the program whose pid the
# test leaves in $app_pid.
workdir=$(mktemp -d)
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$workdir"
}
trap cleanup EXIT

start_private_xserver() {
  command -v Xvfb >/dev/null || { echo "Xvfb is missing (Debian package xvfb)"; return 1; }
  exec 3>"$workdir/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$workdir/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  local _
  for _ in $(seq 100); do [ -s "$workdir/display" ] && break; sleep 0.1; done
  [ -s "$workdir/display" ] || { echo "Xvfb did not start:"; cat "$workdir/xvfb.log"; return 1; }
  export DISPLAY=":$(head -n1 "$workdir/display")"
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
}
