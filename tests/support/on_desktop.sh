#!/usr/bin/env bash
# Runs one test on an X display of its own with the openbox window manager, as
# a person's desktop has: frames, title bars, minimising and maximising are the
# window manager's, and tests in parallel never share a screen or its focus.
# Both servers are stopped when the test ends; the test's exit status is kept.
set -uo pipefail

workdir=$(mktemp -d "${TMPDIR:-/tmp}/pavolin-desktop.XXXXXX")
xvfb_pid="" wm_pid=""
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$workdir"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

# Xvfb picks a free display itself and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
  3>"$workdir/display" 2>"$workdir/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 1 100); do
  [ -s "$workdir/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.05
done
if [ ! -s "$workdir/display" ]; then
  echo "on_desktop: Xvfb did not start" >&2
  cat "$workdir/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n1 "$workdir/display")"

# openbox with its stock configuration, less the Debian menu that a test
# machine may lack; it announces itself on the root window once it manages
# windows.
mkdir -p "$workdir/openbox"
sed '/debian-menu.xml/d' /etc/xdg/openbox/rc.xml >"$workdir/openbox/rc.xml"
XDG_CONFIG_HOME="$workdir" openbox --sm-disable >"$workdir/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 1 200); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  kill -0 "$wm_pid" 2>/dev/null || break
  sleep 0.05
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
  echo "on_desktop: openbox did not start" >&2
  cat "$workdir/openbox.log" >&2
  exit 1
fi

"$@" &
test_pid=$!
trap 'kill "$test_pid" 2>/dev/null; exit 143' TERM INT
wait "$test_pid"
