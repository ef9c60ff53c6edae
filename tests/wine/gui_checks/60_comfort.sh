# Everyday comfort, each as a user does it: the start without a host, the
# first start's question answered with Esc and with its close box, the
# wheel and Shift+Page Up/Down over the history and typing back on the live
# screen (also while a host's burst arrives), selections the host then
# changes or scrolls, Ctrl+Insert and Shift+Insert, the one lookup message,
# message boxes over the window, the chosen font's window for every size from
# 5 to 20 points, and Help > User's Guide. Sourced by tests/wine/gui_test.sh,
# whose helpers (check, drive, launch_app, start_app, stop_app, reg,
# reg_value, outcome ...) and folders ($work, $here, $build) it uses.

E='\e'
tcp='HKCU\Software\davorede.exe\Tcp'

# --- The start ---------------------------------------------------------------------
# The first start's question closed with Esc: the choice shown (Telnet) is
# stored as OK stores it, with Telnet's port 23 over the socket port left
# from before; then the Connect dialog opens over the window.
reg delete "$tcp" /v Method /f
reg add "$tcp" /v Port /t REG_SZ /d 5000 /f
launch_app
check "the first start's question answered with Esc: the window follows with the Connect dialog" \
  dismiss-esc 'Please select your preferred connection type' wait dlg Connect dlg-expect-centred \
  expect-enabled 0 dlg-click 2 dlg-expect-closed expect-title 'Velmora - (None)' expect-enabled 1
[ "$(reg_value "$tcp" Method)" = telnet ] && [ "$(reg_value "$tcp" Port)" = 23 ]
outcome "the question closed with Esc stores Telnet and its port 23" $?
stop_app
reg delete "$tcp" /v Method /f
reg add "$tcp" /v Port /t REG_SZ /d 5000 /f
launch_app
check "the first start's question closed with its close box answers as OK does" \
  dismiss-close 'Please select your preferred connection type' wait cancel-start-dialog \
  expect-title 'Velmora - (None)'
[ "$(reg_value "$tcp" Method)" = telnet ] && [ "$(reg_value "$tcp" Port)" = 23 ]
outcome "the question closed with its close box stores Telnet and its port 23" $?
stop_app
# With the socket method the start opens Socket Connect; a host on the
# command line opens no dialog at all.
reg add "$tcp" /v Method /t REG_SZ /d socket /f
launch_app
check "a start without a host and the socket method opens Socket Connect; Cancel leaves the window unconnected" \
  wait dlg 'Socket Connect' dlg-click 2 dlg-expect-closed expect-title 'Velmora - (None)' expect-enabled 1
stop_app

# --- Messages -------------------------------------------------------------------
# A name that cannot be looked up: the lookup's message alone, shown over the
# window (the window is far smaller than the 1024 x 768 screen).
reg add "$tcp" /v Method /t REG_SZ /d telnet /f
launch_app no-such-host.invalid
check "an unknown host: one message, centred over the main window, not the screen" \
  wait dlg 'Network Message' dlg-expect-centred dlg-click 1 dlg-expect-closed \
  expect-title 'Velmora - (None)' expect-enabled 1 command 128 dlg ZevAzIdoz dlg-expect-centred dlg-click 1 \
  dlg-expect-closed expect-local 1
stop_app

# --- Scroll-back: the wheel, Shift+Page Up / Down, back to the live screen -----------
lines=""
for i in $(seq 1 100); do lines+="line $i\r\n"; done
# The cursor is hidden: scrolled back past it, the caret would keep its last
# cell over the history (the window's rule), which a picture cannot tell from text.
start_app
check "scroll-back: local mode on, 100 lines" \
  command 128 dismiss 'Local Mode : ON' feed "${E}\`0${E}*" feed "$lines" expect-row 22 'line 100' expect-depth 0
check "the wheel scrolls three lines a notch, back and forth, and stops at the ends" \
  wheel 10 10 1 expect-depth 3 expect-shown 0 'line 75' wheel 10 10 2 expect-depth 9 \
  wheel 10 10 -1 expect-depth 6 wheel 10 10 -5 expect-depth 0 wheel 10 10 40 expect-depth 72 \
  expect-shown-is-picture wheel 10 10 -40 expect-depth 0 expect-shown-is-picture
check "Shift+Page Up and Shift+Page Down scroll a page and send nothing" \
  press shift+0x21 expect-depth 25 press shift+0x21 expect-depth 50 press shift+0x22 expect-depth 25 \
  expect-shown-is-picture expect-row 22 'line 100' press shift+0x22 expect-depth 0
check "a typed character returns to the live screen first" \
  wheel 10 10 4 expect-depth 12 char x expect-depth 0 expect-row 23 'x' expect-shown-is-picture
check "a key that goes to the host returns to the live screen first" \
  press shift+0x21 expect-depth 25 press 0x25 expect-depth 0 expect-cursor 23 0
clip_in 'pasted'
check "a paste returns to the live screen first" \
  press shift+0x21 expect-depth 25 send-command 105 expect-depth 0 expect-row 23 'pasted'
check "the Ctrl and Shift keys alone change nothing: still scrolled back" \
  wheel 10 10 2 expect-depth 6 key 0x10 key 0x11 expect-depth 6 wheel 10 10 -2 expect-depth 0
stop_app

# --- A host's burst, the wheel, a selection the host scrolls ------------------------------
mkdir -p "$work/comfort-bursts"
python3 "$here/make_bursts.py" "$work/comfort-bursts/files"
timeout 200 python3 "$here/scripted_host.py" "$work/comfort-bursts" --bursts "$work/comfort-bursts/files" &
comfort_host_pid=$!
for _ in $(seq 100); do [ -s "$work/comfort-bursts/port" ] && break; sleep 0.05; done
reg add "$tcp" /v Method /t REG_SZ /d socket /f
reg add "$tcp" /v Port /t REG_SZ /d "$(cat "$work/comfort-bursts/port")" /f
burst_last() { printf 'line %-5d%s' "$1" "$(printf '=%.0s' $(seq 70))"; }
start_app 127.0.0.1
drive expect-row 1 ' Host screen 1' >/dev/null
check "a wheel notch in the middle of a 2,000-line burst: the window shows the buffer" \
  type "send lines2000-slow\r" wheel 10 10 1 expect-row 21 "$(burst_last 2000)" expect-shown-is-picture \
  wheel 10 10 -30 expect-depth 0 expect-shown-is-picture
check "a selection over text the host then scrolls: the highlight goes and Copy is not offered" \
  mouse down 5 0 mouse move 6 20 mouse up 6 20 grab NUL expect-back 5 0 000000 expect-menu e 0 2 enabled \
  type "send lines30-slow\r" expect-row 21 "$(burst_last 30)" grab NUL expect-back 5 0 FFFFFF \
  expect-back 6 10 FFFFFF expect-menu e 0 2 grayed expect-shown-is-picture
check "a selection the host leaves alone stays, and Copy gives it" \
  mouse down 21 0 mouse move 21 9 mouse up 21 9 grab NUL expect-back 21 0 000000 expect-menu e 0 2 enabled \
  send-command 104
clip_is 'line 30  ' 2
outcome "Copy of the selection the host left alone" $?
stop_app
kill "$comfort_host_pid" 2>/dev/null
wait "$comfort_host_pid" 2>/dev/null

# --- Ctrl+Insert and Shift+Insert ------------------------------------------------------
# The host applications' profile gives Ctrl+Insert EM: the host keeps it and
# the clipboard stays. In the Unix profile no key claims it: it copies, and
# Shift+Insert (claimed by neither) pastes to the host.
mkdir -p "$work/comfort-keys"
timeout 200 python3 "$here/scripted_host.py" "$work/comfort-keys" &
comfort_host_pid=$!
for _ in $(seq 100); do [ -s "$work/comfort-keys/port" ] && break; sleep 0.05; done
kport=$(cat "$work/comfort-keys/port")
clip_in 'before'
start_app -socket -P "$kport" 127.0.0.1
check "the host applications' profile: Ctrl+Insert over a selection goes to the host as EM" \
  expect-row 1 ' Host screen 1' mouse down 1 1 mouse move 1 5 mouse up 1 5 press ctrl+0x2D
received "$work/comfort-keys/recv-1.bin" '\x19'
outcome "the host received EM for Ctrl+Insert" $?
clip_is 'before' 2
outcome "... and the clipboard kept what it held" $?
stop_app
start_app -socket -P "$kport" -profile unix 127.0.0.1
check "the Unix profile: Ctrl+Insert copies the selection" \
  expect-row 1 ' Host screen 2' mouse down 1 1 mouse move 1 5 mouse up 1 5 press ctrl+0x2D
clip_is 'Host' 2
outcome "Ctrl+Insert put the selection on the clipboard" $?
clip_in 'typed in\r\nsomewhere'
drive press shift+0x2D
received "$work/comfort-keys/recv-2.bin" 'typed in\rsomewhere'
outcome "Shift+Insert pasted the clipboard to the host (each line end as the profile's Enter)" $?
stop_app
kill "$comfort_host_pid" 2>/dev/null
wait "$comfort_host_pid" 2>/dev/null
kill "$xclip_pid" 2>/dev/null
xclip_pid=""

# --- The font: every size from 5 to 20 points ---------------------------------------------
# The size typed into the font dialog's size field (cmb3, 1138): the client
# area is then exactly the 80 x 25 cells (or the window the screen's size),
# and every pixel shown is a painted one.
reg add "$tcp" /v Method /t REG_SZ /d telnet /f
start_app
drive command 128 dismiss 'Local Mode : ON' feed "${E}*${E}=!!Top left${E}=7oX" >/dev/null
sizes_ok=0
for size in $(seq 5 20); do
  drive command 115 dlg Font dlg-set-text 1138 "$size" dlg-click 1 dlg-expect-closed \
    expect-window-for-font expect-shown-is-picture || { echo "gui: the font of $size points" >&2; sizes_ok=1; }
done
outcome "the font sizes 5 to 20: the client area is the cells, with no unpainted pixel" $sizes_ok
stop_app

# --- Help > User's Guide ------------------------------------------------------------------
# A copy of the program with a guide beside it, as the installer lays them
# out (the SSH library beside it too, which the program loads); HTML files opened by the stand-in program, which records how it was
# started (standin.log in the program's current directory).
guide_dir="$work/guide-prog"
mkdir -p "$guide_dir"
cp "$build/davorede.exe" "$build/libssh.dll" "$guide_dir/"
printf '<!DOCTYPE html><title>guide</title>' >"$guide_dir/user-guide.html"
standin_win=$(timeout 30 winepath -w "$build/tests/davorede_standin.exe")
reg add 'HKLM\Software\Classes\.html' /ve /t REG_SZ /d DavoredeGuideCheck /f
reg add 'HKLM\Software\Classes\DavoredeGuideCheck\shell\open\command' /ve /t REG_SZ /d "\"$standin_win\" \"%1\"" /f
rm -f "$work/standin.log"
(cd "$work" && exec wine "$guide_dir/davorede.exe" >"$work/app.log" 2>&1) &
app_pid=$!
drive wait 30 cancel-start-dialog >/dev/null
check "Help opens on User's Guide, above the separator and About" expect-menu h 0 3 enabled
check "Help > User's Guide opens the guide beside the program" command 170 expect-enabled 1
guide_win=$(timeout 30 winepath -w "$guide_dir/user-guide.html")
for _ in $(seq 100); do [ -s "$work/standin.log" ] && break; sleep 0.05; done
grep -qiF "$guide_win" "$work/standin.log"
outcome "the browser was started with the installed guide" $?
stop_app
rm -f "$guide_dir/user-guide.html"
(cd "$work" && exec wine "$guide_dir/davorede.exe" >"$work/app.log" 2>&1) &
app_pid=$!
drive wait 30 cancel-start-dialog >/dev/null
check "Help > User's Guide without the guide says it is not installed" \
  command 170 dismiss "The user's guide is not installed" expect-enabled 1
stop_app
reg delete 'HKLM\Software\Classes\.html' /f
reg delete 'HKLM\Software\Classes\DavoredeGuideCheck' /f
