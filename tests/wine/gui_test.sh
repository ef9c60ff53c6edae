#!/usr/bin/env bash
# The Windows program end to end, under Wine on the display that
# scripts/with-xvfb gives it, in a Wine prefix of its own:
#
#   scripts/with-xvfb tests/wine/gui_test.sh BUILD_DIR
#
# BUILD_DIR is the Windows build (davorede.exe, tests/davorede_driver.exe).
# Every check is a driver step (tests/wine/driver.cpp); the first failure ends
# the run with its message and status 1. Prints one "gui: ok NAME" line per
# test passed and "gui: N passed, M failed" at the end. DAVOREDE_GUI_SHOTS, when
# set to a folder, receives the screenshot (screen.bmp).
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
cleanup() {
  if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then
    timeout 10 wine "$driver" close >/dev/null 2>&1
  fi
  [ -n "$host_pid" ] && kill "$host_pid" 2>/dev/null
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
  drive wait || { echo "gui: the program did not start" >&2; cat "$work/app.log" >&2; exit 1; }
}
stop_app() {
  if ! drive close; then
    echo "gui: the program did not close; stopping it" >&2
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

t0=$SECONDS
timeout 120 wineboot -i >"$work/wineboot.log" 2>&1 || { echo "gui: wineboot failed" >&2; cat "$work/wineboot.log" >&2; exit 1; }
# Without a window manager, Wine's managed windows stall every close for 2 s.
reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f
echo "gui: prefix ready after $((SECONDS - t0)) s"

# --- First start: no connection method yet ---------------------------------
launch_app
check "the first start asks the connection type; the window follows with no host" \
  dismiss 'Please select your preferred connection type' wait expect-title "Velmora - (None)"
# The dialog stored Method; with a valid Method the controller writes no Port.
[ "$(reg_value 'HKCU\Software\davorede.exe\Tcp' Method)" = telnet ] &&
  [ -z "$(reg_value 'HKCU\Software\davorede.exe\Tcp' Port)" ]
outcome "the question's answer is stored as Method, and no Port is written" $?

# --- Local mode: the screen from injected bytes, keys and characters ---------
check "feeding is refused outside local mode" refused-feed 'x' expect-local 0

E='\e'
screen="${E}*${E}=!!Hello, Wyse 50${E}=#!REVERSE${E}=#!${E}G4${E}=%!GREEN${E}=%!${E}c35010%!"
screen+="${E}='!\xda\xc4\xc4\xbf${E}=(!\xc0\xc4\xc4\xd9${E}=6\$"
check "local mode on, a Wyse 50 screen fed and read back" \
  command 128 dismiss 'Local Mode : ON' expect-local 1 \
  feed "$screen" \
  expect-row 1 ' Hello, Wyse 50' expect-row 3 ' REVERSE' expect-row 5 ' GREEN' \
  expect-row 7 ' \xda\xc4\xc4\xbf' expect-cursor 22 4

check "screenshot: default, reverse, colour and line-drawing cells" \
  shot 'C:\screen.bmp' \
  expect-back 1 1 FFFFFF expect-ink 1 1 000000 \
  expect-back 3 1 000000 expect-ink 3 1 FFFFFF \
  expect-back 5 1 C80000 expect-ink 5 1 00B400 \
  expect-back 7 2 FFFFFF expect-line 7 2 expect-line 7 3
[ -n "${DAVOREDE_GUI_SHOTS:-}" ] && cp "$WINEPREFIX/drive_c/screen.bmp" "$DAVOREDE_GUI_SHOTS/" 2>/dev/null

# The pixels the window shows after it moved them (not a fresh paint): a
# reverse-video word and a plain line go up three rows with the region's
# line-by-line scroll, then cells shift right and left in a row. The cursor
# is hidden so that the caret marks no cell.
scrolled="${E}\`c<${E}\`0${E}*${E}=%!SCROLL${E}=%!${E}G4${E}=%'${E}G0${E}=*!LINE10"
scrolled+="${E}=,!XY${E}=,!${E}G4${E}=,#${E}G0${E}=7!"
check "window pixels: a region scroll moves the rows' pixels up" \
  feed "$scrolled" grab NUL expect-back 5 1 000000 \
  feed '\n\n\n' expect-row 2 ' SCROLL' grab 'C:\scrolled.bmp' \
  expect-back 2 1 000000 expect-ink 2 1 FFFFFF expect-back 2 7 FFFFFF expect-back 5 1 FFFFFF \
  expect-ink 7 1 000000 expect-back 9 1 000000 expect-back 12 1 FFFFFF
check "window pixels: inserted and deleted characters shift the row's cells" \
  feed "${E}=) ${E}Q${E}Q${E}Q" expect-row 9 '    XY' grab NUL \
  expect-back 9 1 FFFFFF expect-back 9 4 000000 expect-back 9 5 000000 expect-back 9 6 FFFFFF \
  feed "${E}W${E}W" expect-row 9 '  XY' grab NUL \
  expect-back 9 2 000000 expect-back 9 3 000000 expect-back 9 4 FFFFFF expect-back 9 1 FFFFFF \
  feed "${E}\`1"
check "the host's line caret shows as a one-pixel line on the cursor cell" \
  focus feed "${E}*${E}=%%${E}\`3" expect-caret-line 5 5 feed "${E}\`2"

check "a full repaint draws one text output per run" \
  feed "${E}*" expect-outputs-per-paint 25 \
  feed "${E}=!!abc${E}=!\"${E}c35010!!" expect-outputs-per-paint 27

# Typed characters and keys in local mode come back into the emulator.
check "characters: repeat count, Enter as CR LF" \
  feed "${E}*" char 'ab' char 'z' 3 expect-row 0 'abzzz' \
  char '\r' 3 char 'x' expect-row 2 'x' expect-cursor 2 1
check "keys: arrows and Home reach the emulator" \
  feed "${E}*${E}=%%" key 0x26 key 0x26 expect-cursor 3 5 key 0x27 expect-cursor 3 6 \
  key 0x24 expect-cursor 0 0
check "typing through the automation is typing" \
  feed "${E}*" type 'hi\r' type 'there' expect-row 0 'hi' expect-row 1 'there'
# The colour dialog's choices: the palette's red is fore colour 5 (drawn in
# the painter's red), its dark blue back colour 2; both are stored.
check "a colour from the colour dialog recolours the screen" \
  feed "${E}*${E}=!!Colours" colour FF0000 shot NUL expect-ink 1 1 C80000 expect-back 1 1 FFFFFF \
  colour 0000B4 shot NUL expect-ink 1 1 C80000 expect-back 1 1 0000B4 expect-back 20 70 0000B4
[ "$(reg_value 'HKCU\Software\davorede.exe\Colors' Fore)" = RED ] &&
  [ "$(reg_value 'HKCU\Software\davorede.exe\Colors' Back)" = BLUE ]
outcome "the chosen colours are stored as Fore and Back" $?

# Scroll-back: 100 lines, then the scroll bar's requests.
lines=""
for i in $(seq 1 100); do lines+="line $i\r\n"; done
check "scroll-back: line up shows the newest history line, line down returns" \
  feed "${E}*" feed "$lines" expect-row 22 'line 100' expect-depth 0 \
  scroll 0 expect-depth 1 expect-shown 0 'line 77' expect-shown 1 'line 78' \
  scroll 1 expect-depth 0 expect-shown 0 'line 78'
check "scroll-back: page up, page down, top, thumb and bottom" \
  scroll 2 expect-depth 25 scroll 2 expect-depth 50 scroll 3 expect-depth 25 \
  scroll 6 expect-depth 72 scroll 5 30 expect-depth 72 scroll 4 60 expect-depth 12 \
  scroll 7 expect-depth 0 expect-shown 22 'line 100'

# The time from a 2,000-line burst to the last paint, with fast scroll off
# and on (reported, not checked: it depends on the machine).
# Each line fills its 80 columns, so the lines follow each other by the wrap,
# the scroll that fast scroll defers.
for i in $(seq 1 2000); do printf 'burst line %-5d%64s' "$i" 'of 2000, each line fills its 80 columns and wraps to the next'; done >"$work/burst.bin"
slow=$(drive feed '\e`c<' time-feed 'Z:'"$work/burst.bin")
fast=$(drive feed '\e`c@' time-feed 'Z:'"$work/burst.bin")
echo "gui: 2,000-line burst to the last paint: ${slow} ms line by line, ${fast} ms with fast scroll"
check "after the bursts the last line is on row 23, its wrap still pending" \
  expect-cursor 23 80 expect-row 23 "$(printf 'burst line %-5d%64s' 2000 'of 2000, each line fills its 80 columns and wraps to the next')"
stop_app
# The stored colours would be read by the next start: the checks below expect the defaults.
reg delete 'HKCU\Software\davorede.exe\Colors' /f

# --- Connected: a plain-socket host on 127.0.0.1 -----------------------------
timeout 150 python3 "$here/scripted_host.py" "$work" &
host_pid=$!
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.05; done
port=$(cat "$work/port")
reg add 'HKCU\Software\davorede.exe\Tcp' /v Method /t REG_SZ /d socket /f
reg add 'HKCU\Software\davorede.exe\Tcp' /v Port /t REG_SZ /d "$port" /f

# received FILE BYTES: the host received exactly these bytes (printf escapes), within 5 s
received() {
  local want
  want=$(printf "$2" | od -An -tx1 | tr -d ' \n')
  for _ in $(seq 100); do
    [ "$(od -An -tx1 "$1" 2>/dev/null | tr -d ' \n')" = "$want" ] && return 0
    sleep 0.05
  done
  echo "gui: $1 holds $(od -An -c "$1" 2>/dev/null | tr -s ' ' | tr -d '\n'), not the expected bytes" >&2
  return 1
}

start_app 127.0.0.1
check "connects to the command line's host at the first paint, shows its screen" \
  expect-title 'Velmora - 127.0.0.1' expect-row 1 ' Host screen 1' expect-local 0
# ADDRESS~USER~W~TAG CR LF; the address is the machine's own, whichever it is.
grep -Eqx $'[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+~~W~DAVOREDE40\r' "$work/login-1.txt" 2>/dev/null
outcome "the host got the login line" $?
drive char 'ab' char 'x' 3 char '\r' key 0x70 key 0x26 type 'ok'
received "$work/recv-1.bin" 'abxxx\r\n\001@\r\013ok'
outcome "typed characters, Enter, F1 and Up reach the host as Wyse 50 bytes" $?
check "the host closes: Connection lost, the title shows no host, the window stays" \
  char 'quit\r' dismiss 'Connection lost' expect-title 'Velmora - (None)'
check "the recent host in the Connect menu connects again" \
  command 8001 expect-title 'Velmora - 127.0.0.1' expect-row 1 ' Host screen 2'
# The host locks typing: characters are dropped, keys still go; F2 makes the
# host unlock it.
check "the host's typing lock drops typed characters, not keys; unlocking lets them through" \
  type 'lock\r' expect-lock 1 char 'xy' key 0x70 key 0x26 key 0x71 expect-lock 0 char 'ok'
received "$work/recv-2.bin" 'lock\r\n\001@\r\013\001A\rok'
outcome "while locked only the keys reached the host" $?
# Keyboard input with the modifiers held: the program reads their state.
drive press shift+0x70 press ctrl+0x26
received "$work/recv-2.bin" 'lock\r\n\001@\r\013\001A\rok\001`\r\033{'
outcome "Shift+F1 and Ctrl+Up from the keyboard reach the host as Wyse 50 bytes" $?
stop_app
[ "$(reg_value 'HKCU\Software\davorede.exe\Tcp' Method)" = socket ] &&
  [ "$(reg_value 'HKCU\Software\davorede.exe\Tcp' Port)" = "$port" ] &&
  [ "$(reg_value 'HKCU\Software\Tessary Emulator\MRU' File1)" = 127.0.0.1 ]
outcome "the registry holds Method, Port and the recent host" $?

# --- Telnet on port 23, where this machine lets the test listen there -------
kill "$host_pid" 2>/dev/null
wait "$host_pid" 2>/dev/null
mkdir -p "$work/telnet"
timeout 150 python3 "$here/scripted_host.py" "$work/telnet" --telnet 23 2>"$work/telnet/host.log" &
host_pid=$!
for _ in $(seq 100); do [ -s "$work/telnet/port" ] && break; kill -0 "$host_pid" 2>/dev/null || break; sleep 0.05; done
if [ -s "$work/telnet/port" ]; then
  reg add 'HKCU\Software\davorede.exe\Tcp' /v Method /t REG_SZ /d telnet /f
  start_app 127.0.0.1
  check "Telnet: the negotiation is answered, the host's screen appears" \
    expect-title 'Velmora - 127.0.0.1' expect-row 1 ' Host screen 1'
  [ "$(cat "$work/telnet/ttype-1.txt" 2>/dev/null)" = wy50 ]
  outcome "Telnet: the terminal type is wy50" $?
  drive type 'ab' char '\xff'
  received "$work/telnet/recv-1.bin" 'ab\377\377'
  outcome "Telnet: typed bytes arrive, 0xFF doubled" $?
  stop_app
else
  echo "gui: skipped the Telnet tests: port 23 on 127.0.0.1 cannot be listened on here ($(tail -n 1 "$work/telnet/host.log"))"
fi

# --- The window shows what the host sent, after every burst ----------------
# Listings of 30, 300 and 2,000 lines and a listing with region scrolls,
# inserted and deleted lines and characters, from a host on 127.0.0.1, with
# line-by-line scrolling and with fast scroll: after each, the pixels the
# window shows equal a fresh paint of the buffer; also while scrolled back.
kill "$host_pid" 2>/dev/null
wait "$host_pid" 2>/dev/null
mkdir -p "$work/bursts"
python3 "$here/make_bursts.py" "$work/bursts/files"
timeout 150 python3 "$here/scripted_host.py" "$work/bursts" --bursts "$work/bursts/files" &
host_pid=$!
for _ in $(seq 100); do [ -s "$work/bursts/port" ] && break; sleep 0.05; done
reg add 'HKCU\Software\davorede.exe\Tcp' /v Method /t REG_SZ /d socket /f
reg add 'HKCU\Software\davorede.exe\Tcp' /v Port /t REG_SZ /d "$(cat "$work/bursts/port")" /f
last_line() { printf 'line %-5d%s' "$1" "$(printf '=%.0s' $(seq 70))"; }
start_app 127.0.0.1
drive expect-row 1 ' Host screen 1' >/dev/null
for mode in slow fast; do
  for n in 30 300 2000; do
    check "after $n lines ($mode scroll) the window shows what the host sent" \
      type "send lines$n-$mode\r" expect-row 22 "$(last_line "$n")" expect-shown-is-picture
  done
  check "after region scrolls, inserted and deleted lines and characters ($mode scroll) the window shows the buffer" \
    type "send mixed-$mode\r" expect-row 23 'mixed done' expect-shown-is-picture
  check "scrolled back, a burst of 300 lines ($mode scroll): the window shows the buffer" \
    scroll 2 expect-depth 25 expect-shown-is-picture type "send lines300-$mode\r" \
    expect-row 22 "$(last_line 300)" expect-shown-is-picture scroll 7 expect-depth 0 expect-shown-is-picture
done
stop_app

# --- A host that cannot be reached -------------------------------------------
closed_port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
reg add 'HKCU\Software\davorede.exe\Tcp' /v Method /t REG_SZ /d socket /f
reg add 'HKCU\Software\davorede.exe\Tcp' /v Port /t REG_SZ /d "$closed_port" /f
start_app 127.0.0.1
check "an unreachable host: the messages, and the program stays open" \
  dismiss 'Unable to connect - (127.0.0.1)' expect-title 'Velmora - (None)' refused-feed x
stop_app

# A name that cannot be looked up: the channel says so, then the controller.
start_app no-such-host.invalid
check "an unknown host name: the lookup message, Unable to connect, the program stays open" \
  dismiss "Make sure 'no-such-host.invalid' is listed in the 'hosts' file" \
  dismiss 'Unable to connect - (no-such-host.invalid)' expect-title 'Velmora - (None)' refused-feed x
stop_app

# The large screen: a font made for the display's resolution (this display's
# 1024 x 768 has one) gives cells well beyond the stock font's; the setting stays.
reg add 'HKCU\Software\davorede.exe\Display' /v Screen /t REG_SZ /d large /f
start_app
check "the large screen setting starts with the large font's cells; its picture comes in strips" \
  expect-cells-over 9 18 shot NUL expect-back 0 0 FFFFFF expect-back 24 79 FFFFFF
stop_app
[ "$(reg_value 'HKCU\Software\davorede.exe\Display' Screen)" = large ]
outcome "the large screen setting is kept" $?
reg add 'HKCU\Software\davorede.exe\Display' /v Screen /t REG_SZ /d normal /f

# --- Connecting from the menu, and About ----------------------------------------
# Started without a host; Connect > Remote System... opens the dialog that
# "Method" selects, its host list filled from section "MRU" (File1 and File3
# here: an empty value is skipped and the rest still read).
kill "$host_pid" 2>/dev/null
wait "$host_pid" 2>/dev/null
mkdir -p "$work/dialogs"
timeout 150 python3 "$here/scripted_host.py" "$work/dialogs" &
host_pid=$!
for _ in $(seq 100); do [ -s "$work/dialogs/port" ] && break; sleep 0.05; done
port=$(cat "$work/dialogs/port")
reg add 'HKCU\Software\davorede.exe\MRU' /v File1 /t REG_SZ /d 127.0.0.1 /f
reg add 'HKCU\Software\davorede.exe\MRU' /v File3 /t REG_SZ /d no-such-host.invalid /f
reg add 'HKCU\Software\davorede.exe\Tcp' /v Method /t REG_SZ /d socket /f
reg add 'HKCU\Software\davorede.exe\Tcp' /v Port /t REG_SZ /d 1 /f
reg add 'HKCU\Software\davorede.exe\Tcp' /v User /t REG_SZ /d olduser /f
login_stored() { [ "$(reg_value 'HKCU\Software\davorede.exe\Tcp' Port)" = "$1" ] &&
  [ "$(reg_value 'HKCU\Software\davorede.exe\Tcp' User)" = "$2" ]; }

start_app
check "Socket Connect from the menu: the hosts of MRU, File1 in the field, the stored port and user; Cancel" \
  expect-title 'Velmora - (None)' command 101 dlg 'Socket Connect' dlg-expect-centred \
  dlg-expect-list 1059 '127.0.0.1|no-such-host.invalid' dlg-expect-text 1059 127.0.0.1 \
  dlg-expect-text 1055 1 dlg-expect-text 1058 olduser \
  dlg-set-text 1055 9999 dlg-set-text 1058 someone dlg-click 2 dlg-expect-closed expect-title 'Velmora - (None)'
login_stored 1 olduser
outcome "Socket Connect cancelled after editing stores nothing" $?
check "Socket Connect: Enter in the host, user and port fields moves the focus on" \
  command 101 dlg 'Socket Connect' dlg-expect-focus 1059 dlg-set-text 1058 alice dlg-set-text 1055 "$port" \
  dlg-enter dlg-expect-focus 1058 dlg-enter dlg-expect-focus 1055 dlg-enter dlg-expect-focus 1 \
  dlg-expect-text 1058 alice
login_stored 1 olduser
outcome "Socket Connect: Enter in the fields stores nothing" $?
check "Socket Connect: Enter on OK connects to the host, whose screen appears" \
  dlg 'Socket Connect' dlg-enter dlg-expect-closed expect-title 'Velmora - 127.0.0.1' expect-row 1 ' Host screen 1'
login_stored "$port" alice
outcome "Socket Connect's OK stored Port and User" $?
grep -Eqx $'[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+~alice~W~DAVOREDE40\r' "$work/dialogs/login-1.txt" 2>/dev/null
outcome "the host got the login line with the user typed in Socket Connect" $?

check "About: the version block's values by the controls' own names and the system line" \
  command 113 dlg 'About Tessary Terminal Emulator' dlg-expect-centred \
  dlg-expect-text 1003 Tessary dlg-expect-text 1004 'Wyse 50 terminal emulator' dlg-expect-text 1005 4.0 \
  dlg-expect-text 1006 'Copyright (C) Tessary' dlg-expect-prefix 1007 'Microsoft Windows NT ' \
  dlg-expect-text 1008 'Running on:' dlg-click 1 dlg-expect-closed
stop_app

# The Telnet method opens Connect. OK hands the field's text to the
# controller: a name that cannot be looked up gives its messages; a Telnet
# host on port 23, where one can listen here, shows its screen.
reg add 'HKCU\Software\davorede.exe\Tcp' /v Method /t REG_SZ /d telnet /f
start_app
check "Connect from the menu: the hosts of MRU, File1 in the field; OK connects to the name typed" \
  command 101 dlg Connect dlg-expect-centred \
  dlg-expect-list 1000 '127.0.0.1|no-such-host.invalid' dlg-expect-text 1000 127.0.0.1 \
  dlg-click 2 dlg-expect-closed command 101 dlg Connect dlg-set-text 1000 no-such-host.invalid dlg-click 1 \
  dismiss "Make sure 'no-such-host.invalid' is listed in the 'hosts' file" \
  dismiss 'Unable to connect - (no-such-host.invalid)' dlg-expect-closed expect-title 'Velmora - (None)'
kill "$host_pid" 2>/dev/null
wait "$host_pid" 2>/dev/null
mkdir -p "$work/dialogs-telnet"
timeout 150 python3 "$here/scripted_host.py" "$work/dialogs-telnet" --telnet 23 2>"$work/dialogs-telnet/host.log" &
host_pid=$!
for _ in $(seq 100); do [ -s "$work/dialogs-telnet/port" ] && break; kill -0 "$host_pid" 2>/dev/null || break; sleep 0.05; done
if [ -s "$work/dialogs-telnet/port" ]; then
  check "Connect: OK with File1 connects to the Telnet host, whose screen appears" \
    command 101 dlg Connect dlg-expect-text 1000 127.0.0.1 dlg-click 1 dlg-expect-closed \
    expect-title 'Velmora - 127.0.0.1' expect-row 1 ' Host screen 1'
else
  echo "gui: skipped the Telnet Connect test: port 23 on 127.0.0.1 cannot be listened on here ($(tail -n 1 "$work/dialogs-telnet/host.log"))"
fi
stop_app
login_stored "$port" alice
outcome "the Connect dialog stores no port or user" $?

echo "gui: $passed passed, $failed failed ($((SECONDS - t0)) s)"
[ "$failed" -eq 0 ]
