# --- FTP transfers made safe: local names, overwrites, failures, the password --
# A real FTP server that fails on purpose by file name (tests/wine/ftp_server.py
# --faults: dies.bin drops the connection, stall.bin stalls until released,
# full.bin is refused as a full disk) and a plain-socket host driven by files
# (tests/wine/transfer_host.py, in a folder of its own); davorede.exe runs
# ftp.exe beside it with the script on its standard input.
safe=$work/ftp-safety
safe_root=$safe/root
mkdir -p "$safe_root/in" "$safe/host"
printf 'the server copy\r\n' >"$safe_root/a.txt"
printf 'a screen-line store from the server\r\n' >"$safe_root/SCRLINES.SRC"
head -c 4000 /dev/urandom >"$safe_root/dies.bin"
head -c 4000 /dev/urandom >"$safe_root/stall.bin"
printf 'the good local copy\r\n' >"$work/dies.bin"
printf 'a full disk\r\n' >"$work/full.bin"
printf 'the password of a killed run\r\n' >"$work/SCRFTP"
safe_password='Pw4-stall-9'
timeout 200 /usr/bin/python3 "$here/ftp_server.py" "$safe_root" alice "$safe_password" --faults \
  >"$safe/ftp-port" 2>"$safe/ftpd.log" &
ftpd_pid=$!
timeout 200 python3 "$here/transfer_host.py" "$safe/host" &
xfer_pid=$!
for _ in $(seq 100); do [ -s "$safe/ftp-port" ] && [ -s "$safe/host/xfer-port" ] && break; sleep 0.05; done
safe_server="127.0.0.1 $(head -n 1 "$safe/ftp-port")"
safe_count=0
safe_sends() {  # safe_sends PRINTF-TEXT: the host sends these bytes next
  safe_count=$((safe_count + 1))
  printf "$1" >"$safe/host/to-host-$safe_count.tmp" && mv "$safe/host/to-host-$safe_count.tmp" "$safe/host/to-host-$safe_count"
}
fetch_of() { printf '\\033FC%s\\032' "$1"; printf '1%s\\0321' "$safe_server"; }
send_of() { printf '\\033FC%s\\032' "$1"; printf '1%s\\0320/in\\032' "$safe_server"; }
reg add 'HKCU\Software\davorede.exe\Tcp' /v Method /t REG_SZ /d socket /f
reg add 'HKCU\Software\davorede.exe\Tcp' /v Port /t REG_SZ /d "$(cat "$safe/host/xfer-port")" /f
# This host's transfers run the FTP client unasked: always allowed for it.
reg delete 'HKCU\Software\davorede.exe\Host Permissions' /f
reg add 'HKCU\Software\davorede.exe\Host Permissions' /v Allow1 /t REG_SZ /d '127.0.0.1 ftp -' /f
start_app 127.0.0.1
[ ! -e "$work/SCRFTP" ]
outcome "a script file left by a killed run is removed at start" $?
check "FTP Settings stores the fault server's account" \
  command 132 dlg 'FTP Settings' dlg-set-text 1009 "$safe_server" dlg-set-text 1010 alice \
  dlg-set-text 1011 "$safe_password" dlg-click 1 dlg-expect-closed

# Sends of names that are no plain file of the working folder: refused with a
# message, nothing reaches the server. The names are printf formats: \\\\ is
# one backslash.
n=0
for name in 'C:\\secret\\*.txt' '..\\x' '\\\\host\\share\\x' 'COM1' 'NUL.txt'; do
  n=$((n + 1))
  safe_sends "\\033+$(send_of "$name")refused$n"
  check "a host's FTP send of $(printf "$name") is refused with a message" \
    dismiss 'FTP transfer refused: ' expect-row 0 "refused$n"
done
[ -z "$(ls -A "$safe_root/in")" ]
outcome "... and nothing reached the server" $?

# The server offers SCRLINES.SRC: it is never written; the failure says why.
cp "$work/SCRLINES.SRC" "$safe/lines-before" 2>/dev/null || : >"$safe/lines-before"
safe_sends "\\033+$(fetch_of '*.SRC')offered"
check "a server's SCRLINES.SRC is not fetched: the message says so" \
  dismiss 'FTP transfer failed: mget *.SRC: the server offered only names' expect-row 0 'offered'
cmp -s "$safe/lines-before" "$work/SCRLINES.SRC" 2>/dev/null || { [ ! -e "$work/SCRLINES.SRC" ] && [ ! -s "$safe/lines-before" ]; }
outcome "... and the terminal's own SCRLINES.SRC is as it was" $?

# The server dies during a fetch: the old local file stays, no temporary file
# is left, the user reads why.
safe_sends "\\033+$(fetch_of dies.bin)died"
check "a fetch whose server dies shows \"FTP transfer failed: ...\"" \
  dismiss 'FTP transfer failed: get dies.bin: ' expect-row 0 'died'
[ "$(cat "$work/dies.bin")" = "$(printf 'the good local copy\r\n')" ] && [ -z "$(ls "$work" | grep -i '^ftp.*\.tmp$')" ]
outcome "... the good local copy is kept, no temporary file left" $?

# A full disk on the server: its reply is the message.
safe_sends "\\033+\\033FCfull.bin\\032""1$safe_server\\0320/in\\032full"
check "a send the server refuses for a full disk shows the server's reply" \
  dismiss 'FTP transfer failed: put full.bin: 552 Quota exceeded' expect-row 0 'full'

# A send refused for a line break in its directory, then a valid fetch: the
# fetch runs (nothing of the refused request is left over).
safe_sends "\\033+\\033FCa.txt\\032""1$safe_server\\0320/in\\rdele x\\032$(fetch_of a.txt)pair"
check "the refused-then-valid pair: the terminal goes on" expect-row 0 'pair'
for _ in $(seq 400); do cmp -s "$safe_root/a.txt" "$work/a.txt" && break; sleep 0.05; done
cmp -s "$safe_root/a.txt" "$work/a.txt"
outcome "... and the valid fetch after the refused send brings its file" $?

# The "User" of "Tcp" is the socket login's: no FTP account.
safe_sends "\\033+\\033FCa.txt\\0321Tcp\\0321tcp"
check "a server named Tcp is no FTP account" dismiss 'FTP - Invalid User' expect-row 0 'tcp'

# During a stalled transfer no file of the working folder or of the
# temporary and profile folders holds the password; then the server goes.
rm -f "$safe_root/stalled" "$safe_root/release"
safe_sends "\\033+$(fetch_of stall.bin)stalled"
for _ in $(seq 400); do [ -e "$safe_root/stalled" ] && break; sleep 0.05; done
[ -e "$safe_root/stalled" ]
outcome "a transfer stalls on the server" $?
holders=$( (find "$work" -maxdepth 1 -type f; find "$work" -mindepth 1 -maxdepth 1 -type d ! -name prefix ! -name ftp-safety;
            find "$WINEPREFIX/drive_c/users" "$WINEPREFIX/drive_c/windows/temp" -type f 2>/dev/null) |
          xargs -r grep -rlsF -- "$safe_password" 2>/dev/null)
[ -z "$holders" ] || echo "gui: files holding the password: $holders" >&2
[ -z "$holders" ]
outcome "... meanwhile no file in the working, temporary or profile folders holds the password" $?
touch "$safe_root/release"
check "... the server gone ends it with \"FTP transfer failed: ...\"" \
  dismiss 'FTP transfer failed: ' expect-row 0 'stalled'

# The user's Download of a file the server does not have: the message too.
check "Download File of a missing file shows \"FTP transfer failed: ...\"" \
  command 133 dlg 'Download File' dlg-set-text 1017 "$safe_server" dlg-set-text 1018 none.bin dlg-click 1021 \
  dlg-click 1 dismiss 'FTP transfer failed: get none.bin: 550 '

# A refused login: the server's reply in the message.
check "FTP Settings stores a wrong password" \
  command 132 dlg 'FTP Settings' dlg-set-text 1009 "$safe_server" dlg-set-text 1010 alice \
  dlg-set-text 1011 wrong dlg-click 1 dlg-expect-closed
safe_sends "\\033+$(fetch_of a.txt)login"
check "a refused FTP login shows \"FTP transfer failed: Login failed: 530 ...\"" \
  dismiss 'FTP transfer failed: Login failed: 530 ' expect-row 0 'login'
stop_app
kill "$ftpd_pid" "$xfer_pid" 2>/dev/null
wait "$ftpd_pid" "$xfer_pid" 2>/dev/null
ftpd_pid=""
xfer_pid=""
