# The transfers the user starts (Download File, Upload File): they open with
# the server last named in FTP Settings and the mode last chosen, and their
# end is shown: "Downloaded NAME (N bytes) to FOLDER", "Sent NAME (N bytes)",
# or the server's own refusal. The real ftp.exe beside davorede.exe against a
# real FTP server (tests/wine/ftp_server.py). Sourced by tests/wine/gui_test.sh,
# whose helpers (check, drive, start_app, outcome ...) and folders ($work,
# $here, $build) it uses; it runs on its own too (DAVOREDE_GUI_CHECKS='45_*').
ut=$work/user-transfers
ut_root=$ut/root
mkdir -p "$ut_root/in"
head -c 5000 /dev/urandom >"$ut_root/c.bin"
head -c 1234 /dev/urandom >"$ut_root/more1.dat"
head -c 766 /dev/urandom >"$ut_root/more2.dat"
head -c 9000 /dev/urandom >"$work/up.bin"
printf 'one line\r\nanother line\r\n' >"$work/notes.txt"
rm -f "$work/c.bin" "$work/more1.dat" "$work/more2.dat"
timeout 150 /usr/bin/python3 "$here/ftp_server.py" "$ut_root" bob 'b0b-pw' >"$ut/ftp-port" 2>"$ut/ftpd.log" &
ftpd_pid=$!
for _ in $(seq 100); do [ -s "$ut/ftp-port" ] && break; sleep 0.05; done
ut_server="127.0.0.1 $(head -n 1 "$ut/ftp-port")"
# A plain-socket host for the session the transfers run beside.
mkdir -p "$ut/host"
timeout 150 python3 "$here/transfer_host.py" "$ut/host" &
xfer_pid=$!
for _ in $(seq 100); do [ -s "$ut/host/xfer-port" ] && break; sleep 0.05; done
reg add 'HKCU\Software\davorede.exe\Tcp' /v Method /t REG_SZ /d socket /f
reg add 'HKCU\Software\davorede.exe\Tcp' /v Port /t REG_SZ /d "$(cat "$ut/host/xfer-port")" /f
# The folder the program works in, as Wine names it, with the driver's
# escapes (a backslash is written twice).
ut_folder=$(printf 'Z:%s' "$work" | tr / '\\')
ut_folder=${ut_folder//\\/\\\\}
ut_arrives() {  # ut_arrives LOCAL REMOTE: the same bytes within 20 s
  for _ in $(seq 400); do cmp -s "$1" "$2" && return 0; sleep 0.05; done
  echo "gui: $2 did not arrive as $1" >&2
  return 1
}
reg delete 'HKCU\Software\davorede.exe\FTP Transfer' /f
start_app 127.0.0.1

check "FTP Settings stores the account; Download File then opens with its server and Binary" \
  command 132 dlg 'FTP Settings' dlg-set-text 1009 "$ut_server" dlg-set-text 1010 bob \
  dlg-set-text 1011 'b0b-pw' dlg-click 1 dlg-expect-closed \
  command 133 dlg 'Download File' dlg-expect-text 1017 "$ut_server" dlg-expect-radio 1021 1 \
  dlg-expect-radio 1022 0 dlg-click 2 dlg-expect-closed

check "a download shows \"Downloaded c.bin (5000 bytes) to\" the working folder" \
  command 133 dlg 'Download File' dlg-set-text 1018 c.bin dlg-click 1 \
  dismiss "Downloaded c.bin (5000 bytes) to $ut_folder" dlg-expect-closed
ut_arrives "$ut_root/c.bin" "$work/c.bin"
outcome "... and the file is there byte for byte" $?

check "a download of a wildcard names the count and the total" \
  command 133 dlg 'Download File' dlg-set-text 1018 'more*.dat' dlg-click 1 \
  dismiss "Downloaded 2 files (2000 bytes) to $ut_folder" dlg-expect-closed

check "an upload shows \"Sent up.bin (9000 bytes)\"" \
  command 134 dlg 'Upload File' dlg-expect-text 1017 "$ut_server" dlg-set-text 1018 up.bin \
  dlg-set-text 1028 /in dlg-click 1 dismiss 'Sent up.bin (9000 bytes)' dlg-expect-closed
ut_arrives "$work/up.bin" "$ut_root/in/up.bin"
outcome "... and the file is on the server byte for byte" $?

check "an upload in Text mode; the next dialog opens with Text" \
  command 134 dlg 'Upload File' dlg-set-text 1018 notes.txt dlg-set-text 1028 /in dlg-click 1022 dlg-click 1 \
  dismiss 'Sent notes.txt (' dlg-expect-closed \
  command 133 dlg 'Download File' dlg-expect-radio 1022 1 dlg-expect-radio 1021 0 dlg-click 2 dlg-expect-closed

check "the download of a missing file shows the server's error" \
  command 133 dlg 'Download File' dlg-set-text 1018 none.bin dlg-click 1021 dlg-click 1 \
  dismiss 'FTP transfer failed: get none.bin: 550 ' dlg-expect-closed
[ ! -e "$work/none.bin" ]
outcome "... and no file is made" $?

check "a refused login shows the server's reply" \
  command 132 dlg 'FTP Settings' dlg-set-text 1009 "$ut_server" dlg-set-text 1010 bob \
  dlg-set-text 1011 wrong dlg-click 1 dlg-expect-closed \
  command 133 dlg 'Download File' dlg-set-text 1018 c.bin dlg-click 1 \
  dismiss 'FTP transfer failed: Login failed: 530 ' dlg-expect-closed

kill "$ftpd_pid" 2>/dev/null
wait "$ftpd_pid" 2>/dev/null
ftpd_pid=""
check "a server that is gone: the message says it cannot be reached" \
  command 133 dlg 'Download File' dlg-set-text 1018 c.bin dlg-click 1 \
  dismiss 'FTP transfer failed: ' dlg-expect-closed
stop_app
kill "$xfer_pid" 2>/dev/null
wait "$xfer_pid" 2>/dev/null
xfer_pid=""
