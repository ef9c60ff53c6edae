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
# A setting written for a check: a "reg add" that fails or hangs (a busy
# wineserver while the last program ends) is tried again, and said, so that
# a check never runs on a setting it did not get.
reg() {
  local try
  for try in 1 2 3; do
    timeout 30 wine reg "$@" >/dev/null 2>&1 && return 0
    [ "$1" = add ] || return 1
    sleep 1
  done
  echo "gui: wine reg $* failed 3 times" >&2
  return 1
}
reg_value() { timeout 30 wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | awk -v v="$2" '$1 == v { print $3 }'; }
outcome() {  # outcome NAME STATUS
  if [ "$2" -eq 0 ]; then echo "gui: ok $1"; passed=$((passed + 1)); else echo "gui: FAILED $1"; failed=$((failed + 1)); fi
}
# The clipboard read and filled with xclip (each with a timeout; a filling
# xclip stays until it is stopped or another program takes the clipboard).
clip_in() {  # clip_in PRINTF-TEXT: the clipboard holds the text (UTF-8)
  [ -n "$xclip_pid" ] && kill "$xclip_pid" 2>/dev/null
  printf "$1" | timeout 60 xclip -quiet -selection clipboard -i >/dev/null 2>&1 &
  xclip_pid=$!
  for _ in $(seq 100); do [ "$(clip_hex)" = "$(printf "$1" | od -An -tx1 | tr -d ' \n')" ] && return 0; sleep 0.05; done
  return 1
}
clip_hex() { timeout 10 xclip -o -selection clipboard 2>/dev/null | od -An -tx1 | tr -d ' \n'; }
clip_is() {  # clip_is PRINTF-TEXT [SECONDS]: the clipboard holds exactly these bytes (UTF-8), now or within SECONDS
  local want
  want=$(printf "$1" | od -An -tx1 | tr -d ' \n')
  [ "$(clip_hex)" = "$want" ] && return 0
  for _ in $(seq $((${2:-0} * 20))); do
    sleep 0.05
    [ "$(clip_hex)" = "$want" ] && return 0
  done
  echo "gui: the clipboard holds $(timeout 10 xclip -o -selection clipboard 2>/dev/null | od -An -c | tr -s ' ' | tr -d '\n')" >&2
  return 1
}
received() {  # received FILE PRINTF-TEXT: FILE holds exactly these bytes (printf escapes), within 5 s
  local want
  want=$(printf "$2" | od -An -tx1 | tr -d ' \n')
  for _ in $(seq 100); do
    [ "$(od -An -tx1 "$1" 2>/dev/null | tr -d ' \n')" = "$want" ] && return 0
    sleep 0.05
  done
  echo "gui: $1 holds $(od -An -c "$1" 2>/dev/null | tr -s ' ' | tr -d '\n'), not the expected bytes" >&2
  return 1
}
app_ends() {  # app_ends [SECONDS]: the program's process is gone within SECONDS (5), with exit status 0
  local rc
  for _ in $(seq $((${1:-5} * 20))); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.05; done
  if kill -0 "$app_pid" 2>/dev/null; then
    echo "gui: the program is still running" >&2
    kill "$app_pid" 2>/dev/null
    wait "$app_pid" 2>/dev/null
    app_pid=""
    return 1
  fi
  wait "$app_pid" 2>/dev/null
  rc=$?
  app_pid=""
  [ "$rc" -eq 0 ] || { echo "gui: the program ended with status $rc" >&2; return 1; }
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

# A private CUPS daemon whose configuration, queue and spool all live in the
# folder DIR/cups (nothing of the system's CUPS is read or changed;
# CUPS_SERVER points both CUPS's tools and Wine at its socket), with one raw
# queue, raw1, whose backend appends each job's bytes to DIR/prn/raw1.out:
# cups_setup DIR writes the configuration and sets CUPS_SERVER (no daemon
# yet); cups_start starts the daemon and makes raw1 the default queue (status
# 1 when it cannot); cups_stop ends the daemon and unsets CUPS_SERVER.
cups=""
cups_out=""
cups_setup() {
  cups=$1/cups
  cups_out=$1/prn/raw1.out
  chmod 755 "$work" "$1"  # the backend runs as lp and must reach the output folder
  mkdir -p "$cups"/{spool,cache,state,log,tmp,bin/backend} "$1/prn"
  chmod 777 "$1/prn"
  chmod 1777 "$cups/tmp"
  for d in filter daemon cgi-bin notifier monitor driver; do
    [ -e "/usr/lib/cups/$d" ] && ln -s "/usr/lib/cups/$d" "$cups/bin/$d"
  done
  cat >"$cups/bin/backend/tofile" <<'EOF'
#!/bin/sh
# device URI tofile:/abs/path: appends the job's bytes unchanged
if [ $# -eq 0 ]; then echo 'direct tofile "Unknown" "Append job to a file"'; exit 0; fi
out="${DEVICE_URI#tofile:}"
if [ $# -ge 6 ]; then cat "$6" >>"$out"; else cat >>"$out"; fi
EOF
  chmod 755 "$cups/bin/backend/tofile"
  printf '%s\n' "ServerRoot $cups" "ServerBin $cups/bin" "RequestRoot $cups/spool" "CacheDir $cups/cache" \
    "StateDir $cups/state" "TempDir $cups/tmp" "AccessLog $cups/log/access_log" "ErrorLog $cups/log/error_log" \
    "PageLog $cups/log/page_log" "FileDevice Yes" "User lp" "Group lp" "SystemGroup root" >"$cups/cups-files.conf"
  # DirtyCleanInterval 0: each job's control file is written at once.
  printf '%s\n' "Listen $cups/cups.sock" "LogLevel warn" "WebInterface No" "Browsing Off" "DefaultAuthType None" \
    "DirtyCleanInterval 0" \
    "<Location />" " Order allow,deny" " Allow all" "</Location>" "<Location /admin>" " Order allow,deny" " Allow all" \
    "</Location>" "<Policy default>" " <Limit All>" "  Order deny,allow" " </Limit>" "</Policy>" >"$cups/cupsd.conf"
  export CUPS_SERVER=$cups/cups.sock
}
cups_start() {
  timeout 300 cupsd -f -c "$cups/cupsd.conf" -s "$cups/cups-files.conf" >"$cups/log/cupsd.out" 2>&1 &
  cups_pid=$!
  for _ in $(seq 100); do lpstat -r 2>/dev/null | grep -q 'is running' && break; sleep 0.05; done
  timeout 30 lpadmin -p raw1 -E -v "tofile:$cups_out" -m raw >/dev/null 2>&1 &&
    timeout 30 lpadmin -d raw1 >/dev/null 2>&1
}
cups_stop() {
  kill "$cups_pid" 2>/dev/null
  wait "$cups_pid" 2>/dev/null
  cups_pid=""
  unset CUPS_SERVER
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
