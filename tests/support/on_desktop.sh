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

# openbox with its stock configuration but an empty root menu (the stock one
# reads Debian's menu, which a test machine may lack); it announces itself on
# the root window once it manages windows.
mkdir -p "$workdir/openbox"
cat >"$workdir/openbox/menu.xml" <<'MENU'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_menu xmlns="http://openbox.org/3.4/menu">
  <menu id="root-menu" label="Openbox"/>
</openbox_menu>
MENU
XDG_CONFIG_HOME="$workdir" openbox --sm-disable 2>"$workdir/openbox.log" &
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
