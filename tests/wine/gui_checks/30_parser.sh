# Host requests that never end, and a port setting that names no port, as the
# window shows them: sourced by tests/wine/gui_test.sh, whose helpers (check,
# drive, start_app, stop_app, reg, outcome ...) and folders ($work, $here) it
# uses.

# --- A request cut by a line break, from a plain-socket host on 127.0.0.1 ----
# The host (tests/wine/transfer_host.py) sends what the check writes into its
# folder. A window title that held ESC F C sends the request and no SUB; the
# line break ends it, and the screen goes on showing what the host sends.
mkdir -p "$work/parser"
timeout 150 python3 "$here/transfer_host.py" "$work/parser" &
parser_pid=$!
for _ in $(seq 100); do [ -s "$work/parser/xfer-port" ] && break; sleep 0.05; done
parser_sent=0
parser_sends() {  # parser_sends PRINTF-TEXT: the host sends these bytes next
  parser_sent=$((parser_sent + 1))
  printf "$1" >"$work/parser/to-host-$parser_sent.tmp" && mv "$work/parser/to-host-$parser_sent.tmp" "$work/parser/to-host-$parser_sent"
}
reg add 'HKCU\Software\davorede.exe\Tcp' /v Method /t REG_SZ /d socket /f
reg add 'HKCU\Software\davorede.exe\Tcp' /v Port /t REG_SZ /d "$(cat "$work/parser/xfer-port")" /f
start_app 127.0.0.1
parser_sends '\e*\eFCCargo.toml\r\nafter the title\r\n\eFkprog a\nafter the program\r\n'
check "ESC F C and a name without SUB end at the line break: the text after it appears" \
  expect-title "Velmora - 127.0.0.1 - Socket $(cat "$work/parser/xfer-port")" expect-row 1 'after the title' expect-row 3 'after the program'
stop_app
kill "$parser_pid" 2>/dev/null
wait "$parser_pid" 2>/dev/null

# --- A "Port" setting that names no port ---------------------------------------
# One message names the setting and its value; nothing connects and no second
# message follows (a wrapped 70000 would have connected to port 4464).
reg add 'HKCU\Software\davorede.exe\Tcp' /v Port /t REG_SZ /d 70000 /f
start_app 127.0.0.1
check "a Port of 70000: one message names the setting and its value; no connection" \
  dismiss 'The "Port" setting "70000" is not a port' expect-title 'Velmora - (None)'
! drive dismiss 'Unable to connect' 2>/dev/null
outcome "a Port of 70000: no second message" $?
stop_app
reg add 'HKCU\Software\davorede.exe\Tcp' /v Port /t REG_SZ /d 23 /f
