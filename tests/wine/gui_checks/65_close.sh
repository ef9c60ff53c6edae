# Closing the window: while a host is connected every close the user makes
# (the close box, Alt+F4, a WM_CLOSE as the taskbar sends it, File > Exit)
# asks the exit question, which names the host; No leaves the window and the
# connection as they were. Not connected, only File > Exit asks. The end of
# the session and the automation's close end the program without a question.
# Sourced by tests/wine/gui_test.sh, whose helpers (check, drive, start_app,
# outcome ...) and folders ($work, $here, $build) it uses; it runs on its own
# too (DAVOREDE_GUI_CHECKS='65_*').
#
# The hosts are tests/wine/transfer_host.py, one per connection, each in a
# folder of its own: the test decides what the host sends and reads what it
# got.

closing=$work/closing
mkdir -p "$closing"
c_host_closed() {  # the host saw the terminal close the connection (its process ended), within 10 s
  for _ in $(seq 200); do kill -0 "$xhost_pid" 2>/dev/null || { c_host_pid=""; return 0; }; sleep 0.05; done
  echo "gui: the host still has its connection" >&2
  return 1
}
question='Are You Sure You Want To Exit?'
# A connection method is set: no first-start question.
reg add 'HKCU\Software\davorede.exe\Tcp' /v Method /t REG_SZ /d socket /f

# --- Not connected: only File > Exit asks ------------------------------------
for way in close-box 'press alt+0x73' wm-close; do
  start_app
  # shellcheck disable=SC2086
  check "not connected: $way ends the program without a question" $way expect-gone
  app_ends 10
  outcome "... with status 0" $?
done
start_app
check "not connected: File > Exit asks the question alone; No keeps the window, Yes ends it" \
  command 103 dlg ZevAzIdoz dlg-expect-text 65535 "$question" dlg-click 7 dlg-expect-closed expect-enabled 1 \
  command 103 dismiss "$question" expect-gone
app_ends 10
outcome "... with status 0" $?

# --- Connected: every close asks, naming the host ----------------------------
xhost_start "$closing/asked"
start_app 127.0.0.1
xhost_sends '\033+live'
asked="$question\\n\\nThis disconnects from 127.0.0.1."
for way in close-box 'press alt+0x73' wm-close 'command 103'; do
  # shellcheck disable=SC2086
  check "connected: $way asks the question naming the host; No keeps the window and the connection" \
    expect-row 0 live $way dlg ZevAzIdoz dlg-expect-text 65535 "$asked" dlg-click 7 dlg-expect-closed \
    expect-enabled 1 expect-title "Velmora - 127.0.0.1 - Socket $(cat "$xhost/xfer-port")" type "${way%% *}\\r"
done
xhost_got 'close-box\r\npress\r\nwm-close\r\ncommand\r\n'
outcome "... each No left the connection: the host got what was typed after it" $?
# A second close while the question is open asks nothing more: one question.
check "connected: a close while the question is open is not asked again" \
  close-box dlg ZevAzIdoz close-box wm-close dlg-click 7 dlg-expect-closed
sleep 1
check "... no second question follows" expect-enabled 1
check "connected: Yes to the close box's question ends the program" close-box dismiss "$asked" expect-gone
app_ends 10
outcome "... with status 0" $?
c_host_closed
outcome "... and the host saw its connection closed" $?

xhost_start "$closing/exit"
start_app 127.0.0.1
xhost_sends '\033+live'
check "connected: Yes to File > Exit's question ends the program, with no second question" \
  expect-row 0 live command 103 dismiss "$asked" expect-gone
app_ends 10
outcome "... with status 0" $?
xhost_stop

# --- Connected: the closes that do not ask -----------------------------------
xhost_start "$closing/automation"
start_app 127.0.0.1
xhost_sends '\033+live'
check "connected: the automation's close ends the program without a question" expect-row 0 live close
app_ends 10
outcome "... with status 0" $?
c_host_closed
outcome "... and the host saw its connection closed" $?

xhost_start "$closing/session"
start_app 127.0.0.1
xhost_sends '\033+live'
check "connected: the end of the session is allowed and ends the program without a question" \
  expect-row 0 live end-session expect-gone
app_ends 10
outcome "... with status 0" $?
c_host_closed
outcome "... and the host saw its connection closed" $?

# --- Connected, with a dialog or a wait of a handler open --------------------
# The host's request to start a program opens the Program Request dialog
# inside the handler of the host's bytes. Under that modal dialog the main
# window takes no click, so the close comes as the taskbar sends it: the
# question comes over the dialog; No leaves the dialog open; Yes ends it as
# its Deny, then the window.
# No permission stored (an earlier check's would let the program start
# unasked).
reg delete 'HKCU\Software\davorede.exe\Host Permissions' /f
xhost_start "$closing/dialog"
start_app 127.0.0.1
xhost_sends '\033+live\033Fkstay.exe stay\r'
check "connected, a dialog open: a close asks over it, and No leaves the dialog open" \
  expect-row 0 live dlg 'Program Request' wm-close dlg ZevAzIdoz dlg-expect-text 65535 "$asked" dlg-click 7 \
  dlg-expect-closed dlg 'Program Request'
check "... Yes ends the dialog and the program" wm-close dismiss "$asked" expect-gone
app_ends 10
outcome "... with status 0" $?
xhost_stop

# The wait for a program the host started (allowed for good: the stand-in,
# which runs until standin.stop appears) keeps the window working: its close
# box asks; No leaves the wait; Yes ends the wait as its Cancel, then the
# window.
cp "$build/tests/davorede_standin.exe" "$WINEPREFIX/drive_c/windows/stay.exe"
permissions='HKCU\Software\davorede.exe\Host Permissions'
# The only permission (the list ends at its first empty value, which Wine's
# reg does not show as empty).
reg delete "$permissions" /f
reg add "$permissions" /v Allow1 /t REG_SZ /d '127.0.0.1 program stay.exe%20stay' /f
rm -f "$work/standin.stop"
xhost_start "$closing/waiting"
start_app 127.0.0.1
xhost_sends '\033+live\033Fkstay.exe stay\r'
check "connected, waiting for a program: the close box asks, and No leaves the wait" \
  expect-row 0 live dlg 'Waiting' close-box dlg ZevAzIdoz dlg-expect-text 65535 "$asked" dlg-click 7 \
  dlg-expect-closed dlg 'Waiting'
check "... Yes ends the wait and the program" close-box dismiss "$asked" expect-gone
app_ends 10
outcome "... with status 0" $?
touch "$work/standin.stop"
xhost_stop
reg delete "$permissions" /f

# The end of the session as Wine's own wineboot ends it: every window is
# asked whether the session may end, then told that it ends, and the
# processes are ended. A question would stand in the way of that.
xhost_start "$closing/wineboot"
start_app 127.0.0.1
xhost_sends '\033+live'
check "connected: the window is there before the session ends" expect-row 0 live
timeout 60 wine wineboot --end-session >/dev/null 2>&1
app_ends 10
outcome "connected: wineboot --end-session ends the program without a question, with status 0" $?
c_host_closed
outcome "... and the host saw its connection closed" $?
