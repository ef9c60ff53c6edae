# The spreadsheet export's Cancel: the progress window of a table the host
# sends for the spreadsheet generator (ESC F G) has the upload's Cancel;
# pressed while the table comes, it drops the export: no file, no generator,
# and the rest of the table is not shown. Sourced by tests/wine/gui_test.sh
# (its helpers and folders); it runs on its own too
# (DAVOREDE_GUI_CHECKS='67_*'). The host is tests/wine/transfer_host.py,
# driven by files.

exporting=$work/exporting
mkdir -p "$exporting"
x_sent=0
timeout 150 python3 "$here/transfer_host.py" "$exporting" &
x_host_pid=$!
for _ in $(seq 100); do [ -s "$exporting/xfer-port" ] && break; sleep 0.05; done
reg add 'HKCU\Software\davorede.exe\Tcp' /v Method /t REG_SZ /d socket /f
reg add 'HKCU\Software\davorede.exe\Tcp' /v Port /t REG_SZ /d "$(cat "$exporting/xfer-port")" /f
x_sends() {  # x_sends PRINTF-TEXT: the host sends these bytes next
  x_sent=$((x_sent + 1))
  printf "$1" >"$exporting/to-host-$x_sent.tmp" && mv "$exporting/to-host-$x_sent.tmp" "$exporting/to-host-$x_sent"
}
x_tables() { (cd "$work" && ls -1 | grep -E '^[0-9]{7,8}\.txt$'); }  # the time-named tables in the working folder

# The generator is the stand-in, allowed for this host for good: it records
# in standin.log that it was started.
reg add 'HKCU\Software\davorede.exe\Sheetmaker' /v Path /t REG_SZ /d 'C:\gen.exe' /f
cp "$build/tests/davorede_standin.exe" "$WINEPREFIX/drive_c/gen.exe"
permissions='HKCU\Software\davorede.exe\Host Permissions'
# The only permission (the list ends at its first empty value, which Wine's
# reg does not show as empty).
reg delete "$permissions" /f
reg add "$permissions" /v Allow1 /t REG_SZ /d '127.0.0.1 generator -' /f
rm -f "$work/standin.log"
tables_before=$(x_tables)

start_app 127.0.0.1
x_sends "\033FG0000005000$(printf 'a%.0s' $(seq 1000))"
check "the export's progress window: Cancel closes it" \
  dlg 'Downloading Data...' dlg-click 2 dlg-expect-closed
x_sends "$(printf 'b%.0s' $(seq 4000))\032after"
check "... the rest of the table is not shown; what follows it is" expect-row 0 after
sleep 2
[ ! -e "$work/standin.log" ] && [ "$(x_tables)" = "$tables_before" ]
outcome "... no generator was started and no table is left" $?
# The same export not cancelled starts the generator: the stand-in would
# have told.
x_sends '\033FG0000000003xyz\032'
for _ in $(seq 200); do [ -s "$work/standin.log" ] && break; sleep 0.05; done
grep -q '^line \["C:\\gen.exe" [0-9]\{7,8\}\.txt none none none\]' "$work/standin.log" 2>/dev/null
outcome "... an export not cancelled starts the generator" $?
stop_app
kill "$x_host_pid" 2>/dev/null
wait "$x_host_pid" 2>/dev/null
reg delete "$permissions" /f
reg delete 'HKCU\Software\davorede.exe\Sheetmaker' /f
