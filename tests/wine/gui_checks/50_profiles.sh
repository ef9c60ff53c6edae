# The host profiles, per-host connections and the command line: sourced by
# tests/wine/gui_test.sh, whose helpers (check, drive, launch_app, start_app,
# stop_app, reg, reg_value, outcome) and folders ($work, $here) it uses.
#
# A real Unix host: inetutils-telnetd and the system's /bin/login on
# 127.0.0.1 (tests/wine/login_host.sh, a test user in a mount namespace of
# its own, so it needs root); the terminal logs in with the Unix (wy50)
# profile and works in bash; the same host with the host applications'
# profile behaves as the terminal always did. A scripted plain-socket host
# records the bytes of the host applications' profile. Two command lines, as
# two desktop shortcuts, connect as they say, whatever the settings say.


# An empty value, as the key's export has it (reg query shows an empty value
# with the text of the value before it).
prof_reg_empty() {  # prof_reg_empty KEY NAME
  local out
  rm -f "$work/prof-export.reg"
  out=$(timeout 60 wine reg export "$1" 'Z:'"$work/prof-export.reg" /y 2>&1)
  iconv -f UTF-16LE -t UTF-8 "$work/prof-export.reg" 2>/dev/null | tr -d '\r' | grep -qx "\"$2\"=\"\"" && return 0
  echo "gui: $1 holds no empty $2 (reg export: $out):" >&2
  od -c "$work/prof-export.reg" 2>&1 | head -20 >&2
  timeout 30 wine reg query "$1" >&2
  return 1
}

# The settings say socket to a port where nothing listens: every connect
# below goes where its command line says, not there.
reg add 'HKCU\Software\davorede.exe\Tcp' /v Method /t REG_SZ /d socket /f
reg add 'HKCU\Software\davorede.exe\Tcp' /v Port /t REG_SZ /d 1 /f
reg delete 'HKCU\Software\davorede.exe\127.0.0.1' /f

# --- A bad command line: one message with the usage, then no connect -------------
launch_app -rlogin 127.0.0.1
check "a bad switch: one message saying so, with the usage; the program starts without a host" \
  dismiss 'Unknown switch -rlogin.' wait expect-title 'Velmora - (None)'
stop_app
launch_app 127.0.0.1:http
check "a bad port after the host: one message with the usage" \
  dismiss 'Usage: davorede.exe [-telnet | -socket | -ssh] [-P PORT] [-l USER] [-profile host|unix] HOST[:PORT]' \
  wait expect-title 'Velmora - (None)'
stop_app

# --- The host applications' profile on a plain socket: the bytes of today ----------
mkdir -p "$work/prof-socket"
timeout 150 python3 "$here/scripted_host.py" "$work/prof-socket" &
prof_socket_pid=$!
for _ in $(seq 100); do [ -s "$work/prof-socket/port" ] && break; sleep 0.05; done
sport=$(cat "$work/prof-socket/port")
start_app -socket -P "$sport" -l till4 127.0.0.1
check "shortcut one (-socket -P PORT -l USER): the title shows the socket and its port" \
  expect-title "Velmora - 127.0.0.1 - Socket $sport" expect-row 1 ' Host screen 1'
grep -Eqx $'[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+~till4~W~DAVOREDE40\r' "$work/prof-socket/login-1.txt" 2>/dev/null
outcome "shortcut one: the login line has the user of -l" $?
drive char 'ab\x08' char '\r' key 0x21 key 0x25 key 0x2E key 0x23
received "$work/prof-socket/recv-1.bin" 'ab\010\r\n\034\025\017\027'
outcome "the host applications' profile: Backspace BS, Enter CR LF, Page Up FS, Left NAK, Delete SI, End ETB" $?
stop_app
[ -z "$(reg_value 'HKCU\Software\davorede.exe\127.0.0.1' Method)" ] &&
  [ "$(reg_value 'HKCU\Software\davorede.exe\Tcp' Method)" = socket ] &&
  [ "$(reg_value 'HKCU\Software\davorede.exe\Tcp' Port)" = 1 ]
outcome "the command line's values are not stored" $?

# --- The connect dialogs show and store a host's values ------------------------------
reg add 'HKCU\Software\davorede.exe\MRU' /v File1 /t REG_SZ /d 127.0.0.1 /f
reg add 'HKCU\Software\davorede.exe\MRU' /v File2 /t REG_SZ /d unixbox.invalid /f
reg delete 'HKCU\Software\davorede.exe\MRU' /v File3 /f
reg add 'HKCU\Software\davorede.exe\unixbox.invalid' /v Method /t REG_SZ /d telnet /f
reg add 'HKCU\Software\davorede.exe\unixbox.invalid' /v Port /t REG_SZ /d 2323 /f
reg add 'HKCU\Software\davorede.exe\unixbox.invalid' /v Profile /t REG_SZ /d unix /f
start_app
check "Socket Connect shows every host's values for a host without its own, a picked host's own values" \
  command 101 dlg 'Socket Connect' dlg-expect-text 1059 127.0.0.1 dlg-expect-text 1080 Socket \
  dlg-expect-text 1055 1 dlg-expect-text 1081 'Host application' dlg-expect-text 1082 BS \
  dlg-select 1059 unixbox.invalid dlg-expect-text 1080 Telnet dlg-expect-text 1055 2323 \
  dlg-expect-text 1081 'Unix (wy50)' dlg-expect-text 1082 DEL dlg-click 2 dlg-expect-closed
check "Socket Connect stores the profile chosen for the host and connects with it" \
  command 101 dlg 'Socket Connect' dlg-set-text 1055 "$sport" dlg-select 1081 'Unix (wy50)' \
  dlg-select 1082 DEL dlg-click 1 dlg-expect-closed \
  expect-title "Velmora - 127.0.0.1 - Socket $sport - Unix (wy50)" expect-row 1 ' Host screen 2'
drive char 'ab\x08' char '\r' key 0x21
received "$work/prof-socket/recv-2.bin" 'ab\177\r\033J'
outcome "the stored Unix profile: Backspace DEL, Enter CR, Page Up ESC J" $?
stop_app
[ "$(reg_value 'HKCU\Software\davorede.exe\127.0.0.1' Profile)" = unix ] &&
  [ "$(reg_value 'HKCU\Software\davorede.exe\127.0.0.1' Backspace)" = del ] &&
  prof_reg_empty 'HKCU\Software\davorede.exe\127.0.0.1' Port &&
  prof_reg_empty 'HKCU\Software\davorede.exe\127.0.0.1' Method &&
  [ "$(reg_value 'HKCU\Software\davorede.exe\Tcp' Port)" = "$sport" ]
outcome "stored: the host's profile and Backspace as its own; its port and method are every host's" $?
kill "$prof_socket_pid" 2>/dev/null
wait "$prof_socket_pid" 2>/dev/null
reg delete 'HKCU\Software\davorede.exe\127.0.0.1' /f
reg delete 'HKCU\Software\davorede.exe\unixbox.invalid' /f
reg add 'HKCU\Software\davorede.exe\Tcp' /v Port /t REG_SZ /d 1 /f

# --- A real Unix host: telnetd and login --------------------------------------------
if [ "$(id -u)" -ne 0 ] || ! command -v unshare >/dev/null || [ ! -x /usr/sbin/telnetd ]; then
  echo "gui: skipped the login checks: they need root, unshare and /usr/sbin/telnetd"
else
  mkdir -p "$work/prof-login"
  "$here/login_host.sh" "$work/prof-login" 2>"$work/prof-login/host.log" &
  prof_login_pid=$!
  for _ in $(seq 200); do [ -s "$work/prof-login/port" ] && break; sleep 0.05; done
  lport=$(cat "$work/prof-login/port" 2>/dev/null)
  [ -n "$lport" ] || cat "$work/prof-login/host.log" >&2

  # Shortcut two: another method, another port.
  start_app -telnet -profile unix "127.0.0.1:$lport"
  check "shortcut two (-telnet -profile unix HOST:PORT): the title shows Telnet, the port and the profile" \
    expect-title "Velmora - 127.0.0.1 - Telnet $lport - Unix (wy50)" expect-text 'login:'
  check "Unix profile: Backspace corrects a typo at login: (DEL, the tty's erase), Enter is CR" \
    char 'dvtesx' char '\x08' char 't\r' expect-text 'Password:' char 'secret\r' expect-text 'dvtest@' \
    char 'echo T=$TERM\r' expect-text 'T=wy50'
  check "Unix profile: Page Up during sleep 100 does not quit it" \
    char 'sleep 100\r' key 0x21 expect-no-text 'Quit'
  sleep 1
  pgrep -u 54321 -x sleep >/dev/null
  outcome "Unix profile: sleep 100 still runs after Page Up (ESC J, not the tty's quit FS)" $?
  check "Unix profile: Ctrl+C ends it; Home and Delete delete the first character of a bash line" \
    expect-no-text 'Quit' char '\x03' char 'Xecho $((40+2))deleted' key 0x24 key 0x2E char '\r' \
    expect-text '42deleted'
  check "the recent host connects again as shortcut two did" \
    char 'exit\r' dismiss 'Connection lost' expect-title 'Velmora - (None)' command 8001 \
    expect-title "Velmora - 127.0.0.1 - Telnet $lport - Unix (wy50)" expect-text 'login:'
  stop_app

  # The same host with the host applications' profile: Backspace is BS,
  # which login takes as a character, as it always did.
  start_app -telnet -P "$lport" 127.0.0.1
  check "host applications' profile on the same host: the title, and Backspace is no erase at login:" \
    expect-title "Velmora - 127.0.0.1 - Telnet $lport" expect-text 'login:' \
    char 'dvtesx' char '\x08' char 't\r' expect-text 'Password:' char 'secret\r' expect-text 'Login incorrect'
  stop_app
  [ -s "$work/prof-login/server.pid" ] && kill "$(cat "$work/prof-login/server.pid")" 2>/dev/null
  kill "$prof_login_pid" 2>/dev/null
  wait "$prof_login_pid" 2>/dev/null
fi
reg delete 'HKCU\Software\davorede.exe\Tcp' /v Port /f
