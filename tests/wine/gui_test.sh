#!/usr/bin/env bash
# The Windows program end to end, under Wine on the display that
# scripts/with-xvfb gives it, in a Wine prefix of its own:
#
#   scripts/with-xvfb tests/wine/gui_test.sh BUILD_DIR
#
# BUILD_DIR is the Windows build (davorede.exe, tests/davorede_driver.exe).
# Every check is a run of driver steps (tests/wine/driver.cpp); a step that
# fails ends its check with the driver's message, and the run goes on with
# the next check. Prints one "gui: ok NAME" or "gui: FAILED NAME" line per
# check and "gui: N passed, M failed" at the end (status 1 when any failed).
# DAVOREDE_GUI_SHOTS, when set to a folder, receives the screenshot
# (screen.bmp).
set -uo pipefail

build=$(cd "${1:?usage: gui_test.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
app=$build/davorede.exe
driver=$build/tests/davorede_driver.exe
[ -n "${DISPLAY:-}" ] || { echo "gui: no DISPLAY; run under scripts/with-xvfb" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/davorede-gui.XXXXXX")
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d"
app_pid=""
host_pid=""
xclip_pid=""
cups_pid=""
cleanup() {
  [ -n "$xclip_pid" ] && kill "$xclip_pid" 2>/dev/null
  for pid in ${serial_pids:-}; do kill "$pid" 2>/dev/null; done
  if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then
    timeout 10 wine "$driver" close >/dev/null 2>&1
  fi
  [ -n "$host_pid" ] && kill "$host_pid" 2>/dev/null
  [ -n "${ftpd_pid:-}" ] && kill "$ftpd_pid" 2>/dev/null
  [ -n "${xfer_pid:-}" ] && kill "$xfer_pid" 2>/dev/null
  [ -n "$cups_pid" ] && kill "$cups_pid" 2>/dev/null
  [ -n "${big_xvfb_pid:-}" ] && kill "$big_xvfb_pid" 2>/dev/null
  # Only this prefix's wineserver: WINEPREFIX names it.
  timeout 20 wineserver -k 2>/dev/null
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

passed=0
failed=0
drive() { timeout 60 wine "$driver" "$@"; }
check() {  # check NAME STEPS...
  local name=$1
  shift
  if drive "$@"; then
    echo "gui: ok $name"
    passed=$((passed + 1))
  else
    echo "gui: FAILED $name"
    failed=$((failed + 1))
  fi
}
launch_app() {
  (cd "$work" && exec wine "$app" "$@" >"$work/app.log" 2>&1) &
  app_pid=$!
}
start_app() {
  launch_app "$@"
  drive wait 30 || { echo "gui: the program did not start" >&2; cat "$work/app.log" >&2; exit 1; }
  # Started without a host the program opens its Connect dialog; the checks
  # start from the window with it cancelled.
  if [ $# -eq 0 ]; then
    drive cancel-start-dialog || { echo "gui: no Connect dialog at a start without a host" >&2; failed=$((failed + 1)); }
  fi
}
stop_app() {
  if ! drive close; then
    echo "gui: the program did not close; stopping it" >&2
    failed=$((failed + 1))
    kill "$app_pid" 2>/dev/null
  fi
  # A program whose window is gone ends at once; one that does not within 10 s is stopped.
  for _ in $(seq 200); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.05; done
  if kill -0 "$app_pid" 2>/dev/null; then
    echo "gui: the program did not end after its window closed; stopping it" >&2
    failed=$((failed + 1))
    kill "$app_pid" 2>/dev/null
  fi
  wait "$app_pid" 2>/dev/null
  app_pid=""
}
reg() { timeout 30 wine reg "$@" >/dev/null 2>&1; }
reg_value() { timeout 30 wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | awk -v v="$2" '$1 == v { print $3 }'; }
outcome() {  # outcome NAME STATUS
  if [ "$2" -eq 0 ]; then echo "gui: ok $1"; passed=$((passed + 1)); else echo "gui: FAILED $1"; failed=$((failed + 1)); fi
}

# A host of tests/wine/transfer_host.py in its own folder for the next
# connection (the socket method on its port): xhost_start DIR, then
# xhost_sends PRINTF-TEXT (the host sends these bytes next), xhost_got
# PRINTF-TEXT (the host has received exactly these bytes after the login
# line, within 10 s) and xhost_stop.
xhost=""
xhost_pid=""
xhost_sent=0
xhost_start() {
  xhost=$1
  xhost_sent=0
  mkdir -p "$xhost"
  timeout 150 python3 "$here/transfer_host.py" "$xhost" &
  xhost_pid=$!
  for _ in $(seq 100); do [ -s "$xhost/xfer-port" ] && break; sleep 0.05; done
  reg add 'HKCU\Software\davorede.exe\Tcp' /v Method /t REG_SZ /d socket /f
  reg add 'HKCU\Software\davorede.exe\Tcp' /v Port /t REG_SZ /d "$(cat "$xhost/xfer-port")" /f
}
xhost_stop() {
  [ -n "$xhost_pid" ] && kill "$xhost_pid" 2>/dev/null && wait "$xhost_pid" 2>/dev/null
  xhost_pid=""
}
xhost_sends() {
  xhost_sent=$((xhost_sent + 1))
  printf "$1" >"$xhost/to-host-$xhost_sent.tmp" && mv "$xhost/to-host-$xhost_sent.tmp" "$xhost/to-host-$xhost_sent"
}
xhost_got() {
  local want
  want=$(printf "$1" | od -An -tx1 | tr -d ' \n')
  for _ in $(seq 200); do
    [ "$(od -An -tx1 "$xhost/from-host.bin" 2>/dev/null | tr -d ' \n')" = "$want" ] && return 0
    sleep 0.05
  done
  echo "gui: the host got $(od -An -c "$xhost/from-host.bin" 2>/dev/null | tr -s ' ' | tr -d '\n' | cut -c 1-200)" >&2
  return 1
}

t0=$SECONDS
# wineboot, then waits until Wine has finished setting the prefix up; sets
# the X11 driver's Managed=N (no window manager: every close would stall 2 s).
"$here/../../scripts/wine-prefix" --quiet || { echo "gui: the Wine prefix could not be set up" >&2; exit 1; }
echo "gui: prefix ready after $((SECONDS - t0)) s"

# Checks of one concern each, in files of their own: each starts and stops
# the program it drives, with the helpers above.
# DAVOREDE_GUI_CHECKS, when set, is a pattern of the files to run (e.g.
# "10_*"), so that one concern's checks can be run alone.
for checks in "$here"/gui_checks/${DAVOREDE_GUI_CHECKS:-*}.sh; do
  [ -e "$checks" ] || continue
  # shellcheck source=/dev/null
  . "$checks"
done

echo "gui: $passed passed, $failed failed ($((SECONDS - t0)) s)"
[ "$failed" -eq 0 ]
