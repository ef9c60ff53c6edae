# Nothing blocks the window: waits for a started program and for the FTP
# client, a paste into a host that stops reading, and the results of printing
# that the spooler refuses. Sourced by tests/wine/gui_test.sh, whose helpers
# (check, drive, start_app, stop_app, reg, outcome ...) and folders ($work,
# $here, $build) it uses; it runs on its own too (DAVOREDE_GUI_CHECKS='40_*').
#
# The hosts are tests/wine/transfer_host.py, one per connection, each in a
# folder of its own: the test decides what the host sends and when and reads
# what it got.

waits=$work/waits
mkdir -p "$waits"
w_log_has() {  # w_log_has LINE: standin.log holds the line, within 10 s
  for _ in $(seq 200); do grep -qxF "$1" "$work/standin.log" 2>/dev/null && return 0; sleep 0.05; done
  echo "gui: standin.log holds $(tr '\n' '|' <"$work/standin.log" 2>/dev/null)" >&2
  return 1
}

# --- A program the host starts that does not end -----------------------------
# The stand-in started with "stay" runs until standin.stop appears. While the
# terminal waits for it the window answers (the screen is read through the
# automation, a typed key reaches the host, a selection is painted), the
# host's later bytes wait, and the wait's window offers Cancel, which ends
# the wait and leaves the program running.
# It lies in the Windows folder (programs are found on the system's search
# path, never in the working folder), and this host may start it and the
# FTP client without asking.
cp "$build/tests/davorede_standin.exe" "$WINEPREFIX/drive_c/windows/stay.exe"
reg delete 'HKCU\Software\davorede.exe\Host Permissions' /f
reg add 'HKCU\Software\davorede.exe\Host Permissions' /v Allow1 /t REG_SZ /d '127.0.0.1 program stay.exe%20stay' /f
reg add 'HKCU\Software\davorede.exe\Host Permissions' /v Allow2 /t REG_SZ /d '127.0.0.1 ftp -' /f
rm -f "$work/standin.log" "$work/standin.stop"
xhost_start "$waits/program"
start_app 127.0.0.1
xhost_sends '\033+before\033Fkstay.exe stay\rafter'
check "a program that does not end: the wait's window names it and offers Cancel" \
  dlg 'Waiting' dlg-expect-prefix 100 'Waiting for stay.exe to end.' dlg-expect-text 2 'Cancel'
w_log_has 'line [stay.exe stay]'
outcome "... the program was started" $?
check "while it runs the window answers: the screen is read, typed keys go to the host, the host's later bytes wait" \
  expect-row 0 'before' char k expect-row 0 'before'
xhost_got 'k'
outcome "... the typed key reached the host during the wait" $?
check "while it runs the window paints: a selection made with the mouse shows inverted" \
  grab NUL expect-back 0 2 FFFFFF mouse down 0 0 mouse move 0 5 mouse up 0 5 grab NUL expect-back 0 2 000000 \
  expect-back 0 8 FFFFFF
check "Cancel ends the wait: its window goes and the host's later bytes are shown" \
  dlg 'Waiting' dlg-click 2 dlg-expect-closed expect-row 0 'beforeafter'
touch "$work/standin.stop"
w_log_has 'stopped'
outcome "... the program went on running until it was told to stop" $?
# In local mode typed keys feed the terminal itself: during the wait they are
# held, and shown after the host's bytes once the wait has ended.
rm -f "$work/standin.log" "$work/standin.stop"
check "local mode on, while connected" command 128 dismiss 'Local Mode : ON' feed '\e+' expect-row 0 ''
xhost_sends '\033Fkstay.exe stay\rhost'
check "local mode during a wait: a typed key is held while the wait lasts, and shown after the host's bytes once Cancel has ended it" \
  dlg 'Waiting' char L expect-row 0 '' dlg-click 2 dlg-expect-closed expect-row 0 'hostL'
touch "$work/standin.stop"
stop_app
xhost_stop

# The window closed from outside during such a wait: the wait ends as Cancel
# ends it, and the program closes cleanly.
rm -f "$work/standin.log" "$work/standin.stop"
xhost_start "$waits/closing"
start_app 127.0.0.1
xhost_sends '\033Fkstay.exe stay\r'
check "the window closed while the terminal waits for a program: the window goes" dlg 'Waiting' close
app_ends 10
outcome "... the program ends with status 0" $?
touch "$work/standin.stop"
xhost_stop

# --- A stalled FTP server ----------------------------------------------------
# The server takes the fetch's RETR and never answers: the FTP client waits,
# and the terminal with it, but its window answers, and Cancel ends the wait.
w_ftproot=$waits/ftproot
mkdir -p "$w_ftproot"
printf 'stalled\r\n' >"$w_ftproot/s.bin"
timeout 150 /usr/bin/python3 "$here/ftp_server.py" "$w_ftproot" alice s3cret --stall >"$waits/ftp-port" \
  2>"$waits/ftpd.log" &
w_ftpd_pid=$!
for _ in $(seq 100); do [ -s "$waits/ftp-port" ] && break; sleep 0.05; done
w_ftp_server="127.0.0.1 $(head -n 1 "$waits/ftp-port")"
# The account in the stored form of earlier versions (every code shifted up by 5).
reg add "HKCU\\Software\\davorede.exe\\$w_ftp_server" /v User /t REG_SZ /d alice /f
reg add "HKCU\\Software\\davorede.exe\\$w_ftp_server" /v Password /t REG_SZ /d 'x8hwjy' /f
xhost_start "$waits/ftp"
start_app 127.0.0.1
xhost_sends "\033+\033FCs.bin\032""1$w_ftp_server\032""1fetched"
check "a stalled FTP server: the wait's window shows, the window answers and takes keys" \
  dlg 'Waiting' dlg-expect-prefix 100 'Waiting for ' expect-row 0 '' char q
xhost_got 'q'
outcome "... the typed key reached the host during the stalled transfer" $?
sleep 2
check "... still waiting after 2 s; Cancel ends the wait and the terminal goes on" \
  dlg 'Waiting' dlg-click 2 dlg-expect-closed expect-row 0 'fetched'
stop_app
xhost_stop
kill "$w_ftpd_pid" 2>/dev/null
wait "$w_ftpd_pid" 2>/dev/null

# --- A paste into a host that has stopped reading ----------------------------
# 8 MiB pasted: what the socket does not take waits in memory, the window
# stays alive and Disconnect ends the connection. More than 16 MiB is refused
# whole, with the numbers, and nothing of it is sent.
xhost_start "$waits/paste"
start_app 127.0.0.1
touch "$xhost/deaf"
xhost_sends '\033+deaf host'
check "an 8 MiB paste into a host that does not read: the window answers at once" \
  expect-row 0 'deaf host' clip-fill p 8388608 send-command 105 char x expect-row 0 'deaf host' \
  expect-title "Velmora - 127.0.0.1 - Socket $(cat "$xhost/xfer-port")"
check "a 17 MiB paste is refused whole, saying how much was too much" \
  clip-fill q 17825792 command 105 dismiss 'The text is 17825792 bytes: ' expect-row 0 'deaf host'
check "Disconnect ends the connection while the 8 MiB wait" command 102 expect-title 'Velmora - (None)'
rm -f "$xhost/deaf"
# The host reads what its socket holds, then sees the close: some of the
# 8 MiB (and the x typed after them, if the socket took them all), and none
# of the refused 17 MiB.
for _ in $(seq 200); do kill -0 "$xhost_pid" 2>/dev/null || break; sleep 0.05; done
! kill -0 "$xhost_pid" 2>/dev/null && [ -s "$xhost/from-host.bin" ] && ! grep -q q "$xhost/from-host.bin" &&
  [ "$(tr -d 'px' <"$xhost/from-host.bin" | wc -c)" -eq 0 ]
outcome "... the host saw the close, and got nothing of the refused paste ($(stat -c %s "$xhost/from-host.bin") bytes)" $?
stop_app
xhost_stop

# --- The upload over the line: Cancel, and the end of its connection --------
# 500 bytes in blocks of 100: after the first block and SOH the progress
# window's Cancel sends STX, the end of the file, and the terminal goes on.
head -c 500 /dev/zero | tr '\0' u >"$waits/upload.csv"
w_upload=$(winepath -w "$waits/upload.csv" 2>/dev/null | sed 's/\\/\\\\/g')  # the driver unescapes
w_block=$(head -c 100 /dev/zero | tr '\0' u)
xhost_start "$waits/upload"
start_app 127.0.0.1
xhost_sends '\033+\033FU100\032'
check "an upload over the line: the file chosen, the first block sent" \
  dlg 'Open a File' dlg-set-text 1148 "$w_upload" dlg-click 1
xhost_got "$w_block\001"
outcome "... the first block and SOH reach the host" $?
check "the progress window's Cancel ends the upload" \
  dlg 'Downloading Data...' dlg-expect-text 2 'Cancel' dlg-click 2 dlg-expect-closed
xhost_got "$w_block\001\002"
outcome "... the host got STX, the end of the transfer" $?
xhost_sends 'C after'
check "... and the terminal goes on: the host's next bytes are shown" expect-row 0 'C after'
# The connection ends during an upload (the user disconnects, the host goes):
# the progress window closes and no more is sent.
xhost_sends '\033+\033FU100\032'
check "a second upload, then Disconnect: its progress window closes" \
  dlg 'Open a File' dlg-set-text 1148 "$w_upload" dlg-click 1 dlg 'Downloading Data...' command 102 \
  dlg-expect-closed expect-title 'Velmora - (None)'
stop_app
xhost_stop
xhost_start "$waits/upload-lost"
start_app 127.0.0.1
xhost_sends '\033+\033FU100\032'
check "an upload whose host goes away: the file chosen, the first block sent" \
  dlg 'Open a File' dlg-set-text 1148 "$w_upload" dlg-click 1 dlg 'Downloading Data...'
xhost_got "$w_block\001"
outcome "... the first block and SOH reach the host" $?
xhost_stop
check "... the connection is lost" dismiss 'Connection lost'
! drive dlg 'Downloading Data...' 2>/dev/null
outcome "... and the progress window has closed with it" $?
stop_app

# --- Print jobs the spooler refuses ------------------------------------------
# A private CUPS daemon (cups_setup) whose one raw queue rejects every job: a
# transparent document and a spool job each show the message, and the
# refused spool file is removed.
if command -v cupsd >/dev/null && command -v lpadmin >/dev/null && command -v cupsreject >/dev/null; then
  cups_setup "$waits"
  if cups_start && timeout 30 cupsreject raw1 >/dev/null 2>&1; then
    rm -f "$work"/ZTPRINT.*
    xhost_start "$waits/printing"
    start_app 127.0.0.1
    xhost_sends '\033+\022ABC XYZ\024'
    check "a transparent document the spooler refuses: the message, the screen's bytes shown" \
      dismiss 'The printer refused the print job.' expect-row 0 'XYZ'
    # Wine's spooler did not report the refusal of a 5-byte spool job (its
    # EndDocPrinter succeeded, though CUPS refused the job), but reports that
    # of a 5000-byte one: the spool job here is 5000 bytes.
    xhost_sends "\033+\033\$$(head -c 5000 /dev/zero | tr '\0' h)\032after"
    check "a spool job the spooler refuses: the message, the terminal goes on" \
      dismiss 'The print job could not be printed.' expect-row 0 'after'
    [ ! -e "$work/ZTPRINT.1" ] && [ ! -s "$waits/prn/raw1.out" ]
    outcome "... its spool file ZTPRINT.1 is removed, nothing was printed" $?
    stop_app
    xhost_stop
  else
    echo "gui: FAILED the private CUPS queue that refuses jobs could not be made: $(tail -n 3 "$cups/log/error_log" 2>/dev/null)"
    failed=$((failed + 1))
  fi
  cups_stop
else
  echo "gui: FAILED refused printing: cupsd, lpadmin or cupsreject is not installed (scripts/setup installs cups, cups-bsd, cups-client)"
  failed=$((failed + 1))
fi
