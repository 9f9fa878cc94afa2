# Sourced: start_xvfb DIR starts an X server (Xvfb) of its own, with its
# display number and log in DIR, and exports DISPLAY; $xvfb_pid is its pid,
# for the caller to end it.
start_xvfb() {
  local dir=$1 _
  command -v Xvfb >/dev/null || { echo "Xvfb is missing (Debian package xvfb)"; return 1; }
  exec 3>"$dir/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$dir/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.1; done
  [ -s "$dir/display" ] || { echo "Xvfb did not start:"; cat "$dir/xvfb.log"; return 1; }
  export DISPLAY=":$(head -n1 "$dir/display")"
}
