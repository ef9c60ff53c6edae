# The window, the connections, the dialogs and the host's services: sourced by
# tests/wine/gui_test.sh, whose helpers (check, drive, start_app, stop_app,
# reg, outcome ...) and folders ($work, $here, $build) it uses.

# --- First start: no connection method yet ---------------------------------
launch_app
check "the first start asks the connection type; the window follows with no host, and the Connect dialog" \
  dismiss 'Please select your preferred connection type' wait expect-title "Velmora - (None)" \
  dlg Connect dlg-click 2 dlg-expect-closed
# The dialog stored Method, and Telnet's port 23 with it.
[ "$(reg_value 'HKCU\Software\davorede.exe\Tcp' Method)" = telnet ] &&
  [ "$(reg_value 'HKCU\Software\davorede.exe\Tcp' Port)" = 23 ]
outcome "the question's answer is stored as Method, and Telnet's port 23" $?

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


start_app 127.0.0.1
check "connects to the command line's host at the first paint, shows its screen" \
  expect-title "Velmora - 127.0.0.1 - Socket $port" expect-row 1 ' Host screen 1' expect-local 0
# ADDRESS~USER~W~TAG CR LF; the address is the machine's own, whichever it is.
grep -Eqx $'[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+~~W~DAVOREDE40\r' "$work/login-1.txt" 2>/dev/null
outcome "the host got the login line" $?
drive char 'ab' char 'x' 3 char '\r' key 0x70 key 0x26 type 'ok'
received "$work/recv-1.bin" 'abxxx\r\n\001@\r\013ok'
outcome "typed characters, Enter, F1 and Up reach the host as Wyse 50 bytes" $?
check "the host closes: Connection lost, the title shows no host, the window stays" \
  char 'quit\r' dismiss 'Connection lost' expect-title 'Velmora - (None)'
check "the recent host in the Connect menu connects again" \
  command 8001 expect-title "Velmora - 127.0.0.1 - Socket $port" expect-row 1 ' Host screen 2'
# The host locks typing: typed characters and Edit > Paste (another
# program's text in the X clipboard) are dropped, keys still go; F2 makes the
# host unlock it, and both go through again.
clip_in 'pasted'
check "the host's typing lock drops typed characters and pasted text, not keys; unlocking lets them through" \
  type 'lock\r' expect-lock 1 char 'xy' send-command 105 key 0x70 key 0x26 key 0x71 expect-lock 0 \
  send-command 105 char 'ok'
received "$work/recv-2.bin" 'lock\r\n\001@\r\013\001A\rpastedok'
outcome "while locked only the keys reached the host; after it the paste and the typing" $?
# Keyboard input with the modifiers held: the program reads their state.
drive press shift+0x70 press ctrl+0x26
received "$work/recv-2.bin" 'lock\r\n\001@\r\013\001A\rpastedok\001`\r\033{'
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
    expect-title 'Velmora - 127.0.0.1 - Telnet 23' expect-row 1 ' Host screen 1'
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
# Every listing line fills its 80 columns, so its CR LF comes with the cursor
# already on the next row, as on a Wyse 50: each line leaves an empty row
# below it, and the last one ends on row 21.
start_app 127.0.0.1
drive expect-row 1 ' Host screen 1' >/dev/null
for mode in slow fast; do
  for n in 30 300 2000; do
    check "after $n lines ($mode scroll) the window shows what the host sent" \
      type "send lines$n-$mode\r" expect-row 21 "$(last_line "$n")" expect-row 22 '' expect-shown-is-picture
  done
  check "after region scrolls, inserted and deleted lines and characters ($mode scroll) the window shows the buffer" \
    type "send mixed-$mode\r" expect-row 23 'mixed done' expect-shown-is-picture
  check "scrolled back, a burst of 300 lines ($mode scroll): the window shows the buffer" \
    scroll 2 expect-depth 25 expect-shown-is-picture type "send lines300-$mode\r" \
    expect-row 21 "$(last_line 300)" expect-row 22 '' expect-shown-is-picture scroll 7 expect-depth 0 expect-shown-is-picture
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

# A name that cannot be looked up: the channel says so, and nothing more.
start_app no-such-host.invalid
check "an unknown host name: the lookup message alone, the program stays open" \
  dismiss "Make sure 'no-such-host.invalid' is listed in the 'hosts' file" \
  expect-title 'Velmora - (None)' refused-feed x expect-enabled 1
stop_app

# --- Selection, Copy and Paste --------------------------------------------------
# The left button's messages at cells, the highlight in the pixels the window
# shows (inverted: a white cell turns black), the clipboard read and filled
# with xclip (clip_in, clip_is).
tens() { local i out=""; for i in 1 2 3 4 5 6 7 8; do out+="$1"; done; printf '%s' "$out"; }

reg add 'HKCU\Software\davorede.exe\Tcp' /v Method /t REG_SZ /d socket /f
start_app
row2=$(tens 0123456789)
row3='ab\xc4\xb3efghij'$(tens abcdefghij | cut -c 11-)
check "selection: local mode on, rows of text, the cursor hidden" \
  command 128 dismiss 'Local Mode : ON' \
  feed "${E}\`0${E}*${E}=\" ${row2}${E}=# ${row3}" expect-row 2 "$row2" expect-row 3 "$row3" \
  expect-menu e 0 2 grayed
check "selection: a drag from column 10 to 15 highlights columns 10..14; Copy is offered" \
  mouse down 2 10 mouse move 2 13 mouse move 2 15 mouse up 2 15 grab NUL \
  expect-back 2 9 FFFFFF expect-back 2 10 000000 expect-ink 2 10 FFFFFF expect-back 2 14 000000 \
  expect-back 2 15 FFFFFF expect-back 1 10 FFFFFF expect-back 3 10 FFFFFF expect-menu e 0 2 enabled \
  send-command 104
clip_is '01234'
outcome "selection: Copy puts those 5 characters on the clipboard" $?
check "selection: the highlight stays when the host rewrites other cells of the row and when the screen is redrawn" \
  feed "${E}=\"4XY" expect-row 2 "${row2:0:20}XY${row2:22}" grab NUL \
  expect-back 2 11 000000 expect-ink 2 11 FFFFFF expect-back 2 14 000000 expect-back 2 15 FFFFFF \
  scroll 2 scroll 7 grab NUL expect-back 2 10 000000 expect-back 2 15 FFFFFF expect-back 2 9 FFFFFF
check "selection: the host rewriting a selected cell takes the highlight away; Copy is not offered" \
  feed "${E}=\"+XY" expect-row 2 "${row2:0:11}XY${row2:13:7}XY${row2:22}" grab NUL \
  expect-back 2 10 FFFFFF expect-back 2 14 FFFFFF expect-menu e 0 2 grayed expect-shown-is-picture
check "selection: a drag over a row end highlights the cells from the anchor to the pointer" \
  mouse down 2 75 mouse move 3 5 mouse up 3 5 grab NUL \
  expect-back 1 0 FFFFFF expect-back 2 74 FFFFFF expect-back 2 75 000000 expect-back 2 79 000000 \
  expect-back 3 0 000000 expect-back 3 4 000000 expect-back 3 5 FFFFFF expect-back 4 0 FFFFFF send-command 104
# Columns 75..79 of row 2, the line end (CR LF, which the X clipboard gives
# as LF), then row 3 up to the pointer: what the highlight shows; its
# line-drawing characters arrive as the box characters of Unicode.
clip_is "56789\nab\xe2\x94\x80\xe2\x94\x82e"
outcome "selection: Copy over a row end is what the highlight shows; line-drawing characters arrive as themselves" $?
check "selection: a backward drag highlights the cells it passed, and Copy is not offered" \
  mouse down 5 15 mouse move 5 10 mouse up 5 10 grab NUL \
  expect-back 5 9 FFFFFF expect-back 5 10 000000 expect-back 5 14 000000 expect-back 5 15 FFFFFF \
  expect-back 2 0 FFFFFF expect-back 3 79 FFFFFF expect-menu e 0 2 grayed send-command 104
clip_is "56789\nab\xe2\x94\x80\xe2\x94\x82e"
outcome "selection: Copy of a backward drag leaves the clipboard as it was" $?
check "selection: a click removes the selection and leaves none" \
  mouse down 5 20 mouse up 5 20 grab NUL expect-back 5 10 FFFFFF expect-back 5 14 FFFFFF \
  expect-back 5 20 FFFFFF expect-menu e 0 2 grayed
check "selection: the host scrolling the selected rows, or shifting their cells, takes the highlight away" \
  mouse down 20 10 mouse move 20 15 mouse up 20 15 expect-menu e 0 2 enabled \
  feed "${E}=7 \n" grab NUL expect-back 20 10 FFFFFF expect-back 20 14 FFFFFF expect-back 19 10 FFFFFF \
  expect-menu e 0 2 grayed expect-shown-is-picture \
  mouse down 20 10 mouse move 20 15 mouse up 20 15 grab NUL expect-back 20 10 000000 \
  feed "${E}=4\"${E}W" grab NUL expect-back 20 10 FFFFFF expect-back 20 14 FFFFFF expect-menu e 0 2 grayed \
  expect-shown-is-picture
# While the button is held the mouse is captured: positions above and left of
# the window arrive as large 16-bit values, those right of and below it lie
# beyond the cells; the selection goes to the window's first cell, then past
# its last one, and Copy takes row 6 from column 5 and rows 7..24 whole.
check "selection: a drag outside the window stops at the window's cells" \
  feed "${E}*" mouse down 6 5 mouse move -3 -2 grab NUL expect-back 0 0 000000 expect-back 6 4 000000 \
  expect-back 6 5 FFFFFF expect-back 7 0 FFFFFF mouse move 40 100 grab NUL expect-back 5 0 FFFFFF \
  expect-back 6 4 FFFFFF expect-back 6 5 000000 expect-back 24 79 000000 mouse up 40 100 \
  expect-menu e 0 2 enabled send-command 104
[ "$(timeout 10 xclip -o -selection clipboard | wc -l)" -eq 18 ]
outcome "selection: its Copy runs from the anchor to the last row's end" $?
hist=""
for i in $(seq -w 1 30); do hist+="hist $i\r\n"; done
check "selection: scrolled back one line, the top row selects the newest history line" \
  feed "${E}*${E}\`c<" feed "$hist" scroll 0 expect-depth 1 expect-shown 0 'hist 07' \
  mouse down 0 0 mouse move 0 7 mouse up 0 7 grab NUL expect-back 0 6 000000 expect-back 1 0 FFFFFF \
  send-command 104 scroll 1 expect-depth 0
clip_is 'hist 07'
outcome "selection: its Copy is that history line" $?
clip_in 'ab\r\n\xe2\x94\x80c'
check "paste: the clipboard's text goes into the emulator in local mode; CR LF and line drawing kept" \
  expect-menu e 1 2 enabled feed "${E}*${E}=* " send-command 105 expect-row 10 'ab' expect-row 11 '\xc4c' \
  expect-cursor 11 2
stop_app

# Connected: a copy of the host's screen pasted back reaches the host as the
# bytes that were on the screen, in one piece; so does text another program copied.
kill "$host_pid" 2>/dev/null
wait "$host_pid" 2>/dev/null
mkdir -p "$work/paste"
printf '\033*\033=!!Ref \304\304 12345 \263' >"$work/paste/screen.bin"
timeout 150 python3 "$here/scripted_host.py" "$work/paste" --screen "$work/paste/screen.bin" &
host_pid=$!
for _ in $(seq 100); do [ -s "$work/paste/port" ] && break; sleep 0.05; done
reg add 'HKCU\Software\davorede.exe\Tcp' /v Port /t REG_SZ /d "$(cat "$work/paste/port")" /f
start_app 127.0.0.1
check "paste: copied from the host's screen and pasted back" \
  expect-row 1 ' Ref \xc4\xc4 12345 \xb3' mouse down 1 1 mouse move 1 15 mouse up 1 15 send-command 104 \
  send-command 105
received "$work/paste/recv-1.bin" 'Ref \304\304 12345 \263'
outcome "paste: the host received the screen's bytes" $?
grep -qx "$(printf 'Ref \304\304 12345 \263' | od -An -tx1 | tr -d ' \n')" "$work/paste/reads-1.txt"
outcome "paste: ... in one piece" $?
clip_in 'line one\r\nline two'
drive send-command 105
received "$work/paste/recv-1.bin" 'Ref \304\304 12345 \263line one\r\nline two'
outcome "paste: another program's text reached the host unchanged" $?
grep -qx "$(printf 'line one\r\nline two' | od -An -tx1 | tr -d ' \n')" "$work/paste/reads-1.txt"
outcome "paste: ... in one piece" $?
stop_app
kill "$xclip_pid" 2>/dev/null
xclip_pid=""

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
  dlg 'Socket Connect' dlg-enter dlg-expect-closed expect-title "Velmora - 127.0.0.1 - Socket $port" expect-row 1 ' Host screen 1'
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
  dlg-expect-closed expect-title 'Velmora - (None)'
# Cancel clicked right behind OK: its click waits in the queue and arrives
# while OK's Connect runs (at the latest in the first message box's loop).
# The dialog must stay shown; ending it then would hide it.
check "Connect: a Cancel while the Connect of its OK runs does nothing; the dialog ends when the Connect does" \
  command 101 dlg Connect dlg-set-text 1000 no-such-host.invalid dlg-click 1 dlg-click 2 \
  dlg Connect dismiss "Make sure 'no-such-host.invalid' is listed in the 'hosts' file" \
  dlg-expect-closed expect-title 'Velmora - (None)'
kill "$host_pid" 2>/dev/null
wait "$host_pid" 2>/dev/null
mkdir -p "$work/dialogs-telnet"
timeout 150 python3 "$here/scripted_host.py" "$work/dialogs-telnet" --telnet 23 2>"$work/dialogs-telnet/host.log" &
host_pid=$!
for _ in $(seq 100); do [ -s "$work/dialogs-telnet/port" ] && break; kill -0 "$host_pid" 2>/dev/null || break; sleep 0.05; done
if [ -s "$work/dialogs-telnet/port" ]; then
  check "Connect: OK with File1 connects to the Telnet host, whose screen appears" \
    command 101 dlg Connect dlg-expect-text 1000 127.0.0.1 dlg-click 1 dlg-expect-closed \
    expect-title 'Velmora - 127.0.0.1 - Telnet 23' expect-row 1 ' Host screen 1'
else
  echo "gui: skipped the Telnet Connect test: port 23 on 127.0.0.1 cannot be listened on here ($(tail -n 1 "$work/dialogs-telnet/host.log"))"
fi
stop_app
login_stored "$port" alice
outcome "the Connect dialog stores no port or user" $?
# --- Colours and fonts from the Settings menu ----------------------------------
# The colour dialog is the system chooser with the program's template; its
# custom colours are the terminal's (10th: red 255,0,0, a fore colour; 5th:
# blue 0,0,180, a back colour), picked with a click as a user picks them.
start_app
read -r normal_cw normal_ch < <(drive cells | tr -d '\r')
check "the colour dialog: centred on the window, which stays usable; Apply twice sends both colours" \
  command 128 dismiss 'Local Mode : ON' feed "${E}*${E}=!!Colours${E}=%!\xc4\xc4\xc4" \
  command 114 dlg 'Change Display Colors' dlg-expect-centred expect-enabled 1 \
  dlg-click-cell 721 9 8 2 dlg-expect-text 706 255 dlg-expect-text 707 0 dlg-expect-text 708 0 \
  dlg-click 1 shot NUL expect-ink 1 1 C80000 expect-back 1 1 FFFFFF \
  dlg-click-cell 721 4 8 2 dlg-expect-text 706 0 dlg-expect-text 707 0 dlg-expect-text 708 180 \
  dlg-click 1 shot NUL expect-ink 1 1 C80000 expect-back 1 1 0000B4 expect-back 20 70 0000B4
check "the colour dialog opened again says it is open; Close ends it" \
  command 114 dismiss 'Color Dialog is already open' dlg 'Change Display Colors' dlg-click 2 dlg-expect-closed \
  feed "${E}=#!still" expect-row 3 ' still'
[ "$(reg_value 'HKCU\Software\davorede.exe\Colors' Fore)" = RED ] &&
  [ "$(reg_value 'HKCU\Software\davorede.exe\Colors' Back)" = BLUE ]
outcome "the colours applied in the dialog are stored as Fore and Back" $?
# The font dialog's size list (cmb3, 1138): 16 points is larger than the
# stock font (the window is then cut at the screen's width, before column
# 79); Cancel gives the initial Courier New of height 12.
check "the font dialog: a chosen size gives larger cells, the window sized for them, the screen (line drawing too) drawn in them" \
  command 115 dlg Font dlg-expect-centred expect-enabled 0 dlg-select 1138 16 dlg-click 1 dlg-expect-closed \
  expect-cells-over "$normal_cw" "$normal_ch" expect-window-for-font \
  shot NUL expect-ink 1 1 C80000 expect-line 5 2 expect-back 24 70 0000B4
read -r _ chosen_ch < <(drive cells | tr -d '\r')
check "the font dialog cancelled: the initial font, the window sized for it" \
  command 115 dlg Font dlg-click 2 dlg-expect-closed expect-window-for-font
read -r _ cancel_ch < <(drive cells | tr -d '\r')
[ "$chosen_ch" -gt 12 ] && [ "$cancel_ch" -eq 12 ]
outcome "cells $chosen_ch pixels high with the 16-point font, 12 after Cancel" $?
stop_app
reg delete 'HKCU\Software\davorede.exe\Colors' /f
# The main window closed from outside (WM_CLOSE) while a dialog is open (the
# colour dialog beside it, the font dialog owned by it): the dialog ends as
# its Cancel ends it, then the window; the program ends cleanly.
for d in 'Change Display Colors:114' 'Font:115'; do
  start_app
  drive command "${d##*:}" dlg "${d%:*}" close && app_ends
  outcome "the window closed while the dialog \"${d%:*}\" is open: the program ends with status 0" $?
done

# --- File transfer: upload over the line, FTP by script, the FTP client ------
# A real FTP server (pyftpdlib, run with /usr/bin/python3, which sees Debian's
# modules) and a plain-socket host that the test drives by files
# (tests/wine/transfer_host.py); davorede.exe runs ftp.exe beside it, the
# script on its standard input.
ftproot=$work/ftproot
mkdir -p "$ftproot/in"
head -c 70000 /dev/urandom >"$ftproot/a.bin"
head -c 5000 /dev/urandom >"$ftproot/c.bin"
printf 'never\r\n' >"$ftproot/b.bin"
head -c 30000 /dev/urandom >"$work/out.bin"
head -c 9000 /dev/urandom >"$work/up.bin"
timeout 150 /usr/bin/python3 "$here/ftp_server.py" "$ftproot" alice s3cret >"$work/ftp-port" 2>"$work/ftpd.log" &
ftpd_pid=$!
timeout 150 python3 "$here/transfer_host.py" "$work" &
xfer_pid=$!
for _ in $(seq 100); do [ -s "$work/ftp-port" ] && [ -s "$work/xfer-port" ] && break; sleep 0.05; done
ftp_server="127.0.0.1 $(head -n 1 "$work/ftp-port")"
ftp_key="HKCU\\Software\\davorede.exe\\$ftp_server"
sent_count=0
host_sends() {  # host_sends PRINTF-TEXT: the host sends these bytes next
  sent_count=$((sent_count + 1))
  printf "$1" >"$work/to-host-$sent_count.tmp" && mv "$work/to-host-$sent_count.tmp" "$work/to-host-$sent_count"
}
arrives() {  # arrives LOCAL REMOTE: the file shows up within 20 s with the same bytes
  for _ in $(seq 400); do cmp -s "$1" "$2" && return 0; sleep 0.05; done
  echo "gui: $2 did not arrive as $1" >&2
  return 1
}
script_gone() {  # no script file in the working folder (the script goes through a pipe)
  [ ! -e "$work/SCRFTP" ] && return 0
  echo "gui: SCRFTP is there" >&2
  return 1
}
host_got() {  # host_got FILE: the terminal has sent exactly FILE's bytes so far, within 10 s
  for _ in $(seq 200); do cmp -s "$1" "$work/from-host.bin" && return 0; sleep 0.05; done
  echo "gui: the host got $(stat -c %s "$work/from-host.bin" 2>/dev/null) bytes, not the $(stat -c %s "$1") expected" >&2
  return 1
}
reg add 'HKCU\Software\davorede.exe\Tcp' /v Method /t REG_SZ /d socket /f
reg add 'HKCU\Software\davorede.exe\Tcp' /v Port /t REG_SZ /d "$(cat "$work/xfer-port")" /f
# The host's transfers run the FTP client unasked: always allowed for this host.
reg add 'HKCU\Software\davorede.exe\Host Permissions' /v Allow1 /t REG_SZ /d '127.0.0.1 ftp -' /f
start_app 127.0.0.1

check "FTP Settings stores the server's account" \
  command 132 dlg 'FTP Settings' dlg-expect-centred dlg-set-text 1009 "$ftp_server" dlg-set-text 1010 alice \
  dlg-set-text 1011 s3cret dlg-click 1 dlg-expect-closed
stored=$(reg_value "$ftp_key" Password)
[ "$(reg_value "$ftp_key" User)" = alice ] && [ "${stored#DPAPI:}" != "$stored" ] &&
  [ "$stored" != s3cret ] && [ "$stored" != "x8hwjy" ]
outcome "the password is stored in protected form, neither as text nor shifted" $?

host_sends "\033+\033FCa.bin\032""1$ftp_server\032""1fetched"
arrives "$ftproot/a.bin" "$work/a.bin" && script_gone
outcome "the host's FTP fetch (mget, binary) brings the file byte for byte, SCRFTP is gone" $?
check "the terminal goes on after the fetch" expect-row 0 'fetched'
host_sends "\033+\033FCout.bin\032""1$ftp_server\032""0/in\032sent"
arrives "$work/out.bin" "$ftproot/in/out.bin" && script_gone
outcome "the host's FTP send (cd, mput) takes the file to the server's folder" $?
check "the terminal goes on after the send" expect-row 0 'sent'

check "Download File: the title, the OK button's text; OK fetches the file" \
  command 133 dlg 'Download File' dlg-expect-text 1 '&Download' dlg-set-text 1017 "$ftp_server" \
  dlg-set-text 1018 c.bin dlg-click 1021 dlg-click 1 dismiss 'Downloaded c.bin (5000 bytes) to ' dlg-expect-closed
arrives "$ftproot/c.bin" "$work/c.bin"
outcome "the user's download brings the file byte for byte" $?
check "Upload File: the title, the OK button's text; OK sends the file to the directory" \
  command 134 dlg 'Upload File' dlg-expect-text 1 '&Upload' dlg-set-text 1017 "$ftp_server" \
  dlg-set-text 1018 up.bin dlg-set-text 1028 /in dlg-click 1021 dlg-click 1 dismiss 'Sent up.bin (9000 bytes)' \
  dlg-expect-closed
arrives "$work/up.bin" "$ftproot/in/up.bin"
outcome "the user's upload takes the file to the server's folder" $?

# Upload over the line: 250 bytes in blocks of 100 (with 0x01 and 0x02 among
# them), the host asking for each further block with "C".
python3 - "$work" <<'PY'
import sys
w = sys.argv[1]
data = bytes((i * 7 + 1) % 256 for i in range(250))
clean = data.replace(b"\x01", b"\0").replace(b"\x02", b"\0") + b"\0" * 50
open(w + "/upload.csv", "wb").write(data)
open(w + "/want-1.bin", "wb").write(clean[:100] + b"\x01")
open(w + "/want-2.bin", "wb").write(clean[:100] + b"\x01" + clean[100:200] + b"\x01")
open(w + "/want-3.bin", "wb").write(clean[:100] + b"\x01" + clean[100:200] + b"\x01" + clean[200:] + b"\x02")
PY
upload_path=$(winepath -w "$work/upload.csv" 2>/dev/null | sed 's/\\/\\\\/g')  # the driver unescapes
host_sends "\033+\033FU100\032"
check "the host's upload asks for the file with the Open a File chooser" \
  dlg 'Open a File' dlg-set-text 1148 "$upload_path" dlg-click 1
host_got "$work/want-1.bin"
outcome "the first block and SOH reach the host" $?
check "the progress window shows while the upload waits for the host" dlg 'Downloading Data...'
host_sends 'zzC'
host_got "$work/want-2.bin"
outcome "after C the second block and SOH; the host's other bytes are swallowed" $?
host_sends 'C'
host_got "$work/want-3.bin"
outcome "after C the last block, padded with 0x00, and STX: every byte as the file has it, 0x01 and 0x02 as 0x00" $?
host_sends 'done'
check "the progress window closes, the terminal goes on" expect-row 0 'done'

# A wrong password, stored in the earlier shifted form: the client's login
# fails with a message, no file comes, the terminal goes on; the password is
# then stored in the protected form.
reg add "$ftp_key" /v Password /t REG_SZ /d 'stuj' /f
host_sends "\033+\033FCb.bin\032""1$ftp_server\032""1after"
check "a wrong password: the message, the terminal goes on" \
  dismiss 'FTP transfer failed: Login failed: 530 ' expect-row 0 'after'
stored=$(reg_value "$ftp_key" Password)
script_gone && [ ! -e "$work/b.bin" ] && [ "${stored#DPAPI:}" != "$stored" ]
outcome "a wrong password brings no file and leaves no script; the shifted form is now stored protected" $?
# The window closed from outside while the host's upload has the chooser open
# (inside the handler of the host's bytes): the chooser ends as Cancel ends
# it, the host is told that nothing comes (STX), the program ends cleanly.
cp "$work/from-host.bin" "$work/want-closed.bin"
printf '\002' >>"$work/want-closed.bin"
host_sends "\033FU100\032"
check "the window closed while the upload's chooser is open: the window goes" dlg 'Open a File' close
app_ends
outcome "... the program ends with status 0" $?
host_got "$work/want-closed.bin"
outcome "... the host got STX, as for a chooser cancelled" $?

# The FTP client on its own: a failed login and a missing file are reported,
# the password is never shown, and the exit code says that a command failed.
printf 'open %s\nalice\nnope\nbinary\nmget a.bin\nbye\n' "$ftp_server" >"$work/bad-login"
(cd "$work" && timeout 60 wine "$build/ftp.exe" -s:bad-login >"$work/ftp-bad.log" 2>&1)
rc=$?
[ $rc -eq 1 ] && grep -q 'Login failed' "$work/ftp-bad.log" && grep -q 'Not connected' "$work/ftp-bad.log" &&
  ! grep -q nope "$work/ftp-bad.log"
outcome "ftp.exe: a wrong password is a failed login, exit code 1, the password not shown" $?
printf 'open %s\nalice\ns3cret\nbinary\nmget none*.bin\nmget c.bin\nbye\n' "$ftp_server" >"$work/missing"
rm -f "$work/c.bin"
(cd "$work" && timeout 60 wine "$build/ftp.exe" -v -i -s:missing >"$work/ftp-missing.log" 2>&1)
rc=$?
[ $rc -eq 1 ] && grep -q 'no such file' "$work/ftp-missing.log" && cmp -s "$ftproot/c.bin" "$work/c.bin" &&
  ! grep -q s3cret "$work/ftp-missing.log"
outcome "ftp.exe: a missing file is reported, the rest still moves, exit code 1" $?
kill "$ftpd_pid" "$xfer_pid" 2>/dev/null
wait "$ftpd_pid" "$xfer_pid" 2>/dev/null
ftpd_pid=""
xfer_pid=""

# --- The big screen on a display the font table does not know ---------------
# A second display of 1920 x 1080; the prefix's processes end first, so that
# the next ones start on it.
timeout 30 wineserver -w
timeout 300 Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset \
  3>"$work/big-display" </dev/null >"$work/big-xvfb.log" 2>&1 &
big_xvfb_pid=$!
big_display=""
for _ in $(seq 100); do
  big_display=$(tr -dc '0-9' <"$work/big-display")
  [ -n "$big_display" ] && xwininfo -display ":$big_display" -root >/dev/null 2>&1 && break
  big_display=""
  sleep 0.1
done
if [ -n "$big_display" ]; then
  main_display=$DISPLAY
  export DISPLAY=":$big_display"
  reg add 'HKCU\Software\davorede.exe\Display' /v Screen /t REG_SZ /d normal /f
  start_app
  read -r normal_cw normal_ch < <(drive cells | tr -d '\r')
  stop_app
  reg add 'HKCU\Software\davorede.exe\Display' /v Screen /t REG_SZ /d large /f
  start_app
  check "big screen at 1920 x 1080: cells larger than the normal font's, the window fits the screen; the manifest says DPI-aware" \
    expect-screen 1920 1080 expect-cells-over "$normal_cw" "$normal_ch" expect-window-fits expect-dpi-aware "Z:$app" \
    shot NUL expect-back 0 0 FFFFFF expect-back 24 79 FFFFFF
  stop_app
  reg add 'HKCU\Software\davorede.exe\Display' /v Screen /t REG_SZ /d normal /f
  timeout 30 wineserver -w
  export DISPLAY=$main_display
else
  echo "gui: FAILED the second display (1920 x 1080) did not start: $(tail -n 1 "$work/big-xvfb.log")"
  failed=$((failed + 1))
fi
kill "$big_xvfb_pid" 2>/dev/null
wait "$big_xvfb_pid" 2>/dev/null
big_xvfb_pid=""

# --- Printing: raw documents through a real print spooler ------------------------
# A private CUPS daemon (cups_setup) with a raw queue whose backend appends
# each job's bytes to a file. The host sends the print streams ("send NAME"
# makes it send the file NAME).
if command -v cupsd >/dev/null && command -v lpadmin >/dev/null; then
  cups_setup "$work"
  mkdir -p "$work/print-host/files"
  files=$work/print-host/files
  printf '\033*\022ABC XYZ\024' >"$files/transparent"
  printf '\033$hello\032' >"$files/spool"
  printf '\033F$\033=!!\r\n\000\022\024\377\032' >"$files/spool-bytes"
  { printf '\033$'; head -c 4096 /dev/zero | tr '\0' 'P'; printf '\032'; } >"$files/spool-4096"
  printf '\033*\022one two\033=" more' >"$files/transparent-open"
  printf '\024' >"$files/end"
  kill "$host_pid" 2>/dev/null
  wait "$host_pid" 2>/dev/null
  timeout 150 python3 "$here/scripted_host.py" "$work/print-host" --bursts "$files" &
  host_pid=$!
  for _ in $(seq 100); do [ -s "$work/print-host/port" ] && break; sleep 0.05; done
  reg add 'HKCU\Software\davorede.exe\Tcp' /v Method /t REG_SZ /d socket /f
  reg add 'HKCU\Software\davorede.exe\Tcp' /v Port /t REG_SZ /d "$(cat "$work/print-host/port")" /f
  printed() {  # printed PRINTF-TEXT: the queue's output file holds exactly these bytes (within 10 s)
    local want
    want=$(printf "$1" | od -An -tx1 | tr -d ' \n')
    for _ in $(seq 200); do
      [ "$(od -An -tx1 "$work/prn/raw1.out" 2>/dev/null | tr -d ' \n')" = "$want" ] && return 0
      sleep 0.05
    done
    echo "gui: the queue printed $(od -An -c "$work/prn/raw1.out" 2>/dev/null | tr -s ' ' | tr -d '\n' | cut -c 1-300)" >&2
    return 1
  }

  # No printer yet (no daemon at CUPS_SERVER): the message, and the bytes shown.
  start_app 127.0.0.1
  check "printing without a printer: Cannot open printer., the bytes shown, the program goes on" \
    expect-row 1 ' Host screen 1' type 'send transparent\r' dismiss 'Cannot open printer.' \
    expect-row 0 'ABC XYZ' type 'send spool\r' dismiss 'The print job could not be printed.' type 'quit\r' \
    dismiss 'Connection lost' expect-title 'Velmora - (None)'
  stop_app
  # The window closed from outside while that message is open (inside the
  # handler of the host's bytes): the box ends, then the program, cleanly.
  start_app 127.0.0.1
  check "the window closed while \"Cannot open printer.\" is open: the window goes" \
    expect-row 1 ' Host screen 2' type 'send transparent\r' dlg 'Printer Error' close
  app_ends
  outcome "... the program ends with status 0" $?

  if cups_start; then
    start_app 127.0.0.1
    check "transparent printing: ABC on the printer, XYZ on the screen" \
      expect-row 1 ' Host screen 3' type 'send transparent\r' expect-row 0 'XYZ'
    printed '\r\nABC'
    outcome "transparent printing: the document (CR LF ABC) reached the spooler at DC4, byte for byte" $?
    drive type 'send spool\r' expect-row 0 'XYZ'
    printed '\r\nABChello'
    outcome "spool printing: ESC \$ hello SUB printed hello" $?
    drive type 'send spool-bytes\r'
    printed '\r\nABChello\033=!!\r\n\000\022\024\377'
    outcome "spool printing: ESC, CR LF, NUL, DC2, DC4 and 0xFF inside the job arrive unchanged" $?
    drive type 'send spool-4096\r'
    printed "\r\nABChello\033=!!\r\n\000\022\024\377$(head -c 4096 /dev/zero | tr '\0' 'P')"
    outcome "spool printing: a 4096-byte spool file printed whole" $?
    check "a transparent document stays open after the space; DC4 ends it" \
      type 'send transparent-open\r' expect-row 0 'two' expect-row 2 'more'
    printed "\r\nABChello\033=!!\r\n\000\022\024\377$(head -c 4096 /dev/zero | tr '\0' 'P')"
    outcome "... nothing printed while it is open" $?
    drive type 'send end\r'
    printed "\r\nABChello\033=!!\r\n\000\022\024\377$(head -c 4096 /dev/zero | tr '\0' 'P')\r\none"
    outcome "... and its bytes printed after DC4" $?
    [ "$(cat "$work/ZTPRINT.1" 2>/dev/null)" = hello ] && [ "$(wc -c <"$work/ZTPRINT.3")" -eq 4096 ]
    outcome "the spool files stay in the program's current directory: ZTPRINT.1 holds hello, ZTPRINT.3 4096 bytes" $?
    # The jobs as the spooler lists them: five in all, all completed, and
    # each job's control file (c and its number) holds its name "Tessary
    # Emulator". The files are looked up by job number, not as c*: CUPS
    # rewrites a control file through a passing copy, c00005.N, which is no
    # job of its own.
    for _ in $(seq 100); do
      ids=$(lpstat -W completed -o raw1 2>/dev/null | awk '{ sub(/^raw1-/, "", $1); print $1 }')
      done_jobs=$(printf '%s\n' $ids | grep -c '[0-9]')
      [ "$done_jobs" -ge 5 ] && break
      sleep 0.05
    done
    jobs=$(lpstat -W all -o raw1 2>/dev/null | wc -l)
    named=0
    for id in $ids; do
      grep -qa 'Tessary Emulator' "$cups/spool/$(printf 'c%05d' "$id")" 2>/dev/null && named=$((named + 1))
    done
    [ "$jobs" -eq 5 ] && [ "$done_jobs" -eq 5 ] && [ "$named" -eq 5 ]
    outcome "the spooler got five jobs, completed and each named Tessary Emulator ($named named, $done_jobs completed, $jobs in all)" $?
    check "Setup Local Printers: None and the installed printer in every box; a selection is stored" \
      command 148 dlg 'Setup Local Printers' dlg-expect-centred \
      dlg-expect-list 1066 'None|raw1' dlg-expect-list 1070 'None|raw1' dlg-expect-text 1066 '' \
      dlg-select 1067 raw1 dlg-set-text 1069 typed dlg-click 1 dlg-expect-closed
    [ "$(reg_value 'HKCU\Software\davorede.exe\Printers' Printer2)" = raw1 ] &&
      [ -z "$(reg_value 'HKCU\Software\davorede.exe\Printers' Printer1)" ] &&
      [ -z "$(reg_value 'HKCU\Software\davorede.exe\Printers' Printer3)" ]
    outcome "Setup Local Printers stored only the selected box's printer" $?
    check "Setup Local Printers shows the stored name; Cancel stores nothing" \
      command 148 dlg 'Setup Local Printers' dlg-expect-text 1067 raw1 dlg-select 1066 None dlg-click 2 dlg-expect-closed
    [ -z "$(reg_value 'HKCU\Software\davorede.exe\Printers' Printer1)" ]
    outcome "... Printer1 still unset" $?
    stop_app
  else
    echo "gui: FAILED the private CUPS queue could not be made: $(tail -n 3 "$cups/log/error_log" 2>/dev/null)"
    failed=$((failed + 1))
  fi
  cups_stop
else
  echo "gui: FAILED printing: cupsd and lpadmin are not installed (scripts/setup installs cups, cups-bsd, cups-client)"
  failed=$((failed + 1))
fi

# --- Host services: the input box, started programs, the pole display --------
kill "$host_pid" 2>/dev/null
wait "$host_pid" 2>/dev/null
mkdir -p "$work/services"
timeout 150 python3 "$here/scripted_host.py" "$work/services" &
host_pid=$!
for _ in $(seq 100); do [ -s "$work/services/port" ] && break; sleep 0.05; done
reg add 'HKCU\Software\davorede.exe\Tcp' /v Method /t REG_SZ /d socket /f
reg add 'HKCU\Software\davorede.exe\Tcp' /v Port /t REG_SZ /d "$(cat "$work/services/port")" /f
start_app 127.0.0.1
read -r cw ch < <(drive cells | tr -d '\r')
check "the host's input box: at row 3, column 5, 11 cells wide, with the host's text and the focus" \
  expect-title "Velmora - 127.0.0.1 - Socket $(cat "$work/services/port")" type 'box\r' expect-input-box 3 5 11 "$cw" "$ch" abc
check "text typed over it and Enter: the box is gone" input-box-type '42 units' expect-no-input-box
received "$work/services/recv-1.bin" 'box\r\n42 units\r'
outcome "the host received the box's text and CR once" $?
stop_app

# The stand-in records its command line and the exchange files it finds in
# standin.log of the program's current directory. Each feed returns when the
# terminal has handled it: the log is read at once, so it is complete only if
# the terminal waited for the program.
# The stand-ins lie in the Windows folder (the system's search path: never
# the working folder); the requests made in local mode (no host) are
# always allowed.
for name in prog.exe CHARTS.EXE dispImage.exe emexcel.exe; do
  cp "$build/tests/davorede_standin.exe" "$WINEPREFIX/drive_c/windows/$name"
done
n=1
for allowed in '- program prog%20ab' '- charts -' '- image -' '- converter -' '- generator -'; do
  reg add 'HKCU\Software\davorede.exe\Host Permissions' /v "Allow$n" /t REG_SZ /d "$allowed" /f
  n=$((n + 1))
done
standin_run() {  # standin_run FEED EXPECTED-LOG (printf escapes)
  rm -f "$work/standin.log" "$work/CHARTS.DAT" "$work/fmtexcel.txt" "$work/emexcel.txt"
  drive feed "$1" || return 1
  if ! cmp -s "$work/standin.log" <(printf "$2"); then
    echo "gui: standin.log holds $(od -An -c "$work/standin.log" 2>/dev/null | tr -s ' ' | tr -d '\n')" >&2
    return 1
  fi
}
start_app
check "local mode for the host's requests" command 128 dismiss 'Local Mode : ON'
standin_run '\eFkprog a b\r' 'line [prog ab]\n'
outcome "ESC F k starts the program with its words and waits for it" $?
standin_run '\eFnone\ntwo\x1a' 'line [CHARTS.EXE]\nfile CHARTS.DAT [one\r\ntwo]\n'
outcome "ESC F n: CHARTS.EXE finds CHARTS.DAT (CR LF line ends) and is waited for" $?
standin_run '\eFIa;b&c|d\x1a' 'line [dispImage.exe "\\davorede\\images\\a;b&c|d.jpg"]\n'
outcome "ESC F I: dispImage.exe gets the quoted image path, no command interpreter between" $?
standin_run '\eFEf\x19X,Y,Z\x1ad\x1a' 'line [emexcel.exe X Y Z ]\nfile fmtexcel.txt [f]\nfile emexcel.txt [d]\n'
outcome "ESC F E with parameters: emexcel.exe finds both files and is waited for" $?
# ESC F G starts the generator of the Sheetmaker Path setting without waiting:
# its record comes some time after the feed returned.
reg add 'HKCU\Software\davorede.exe\Sheetmaker' /v Path /t REG_SZ /d 'C:\gen.exe' /f
cp "$build/tests/davorede_standin.exe" "$WINEPREFIX/drive_c/gen.exe"
rm -f "$work/standin.log"
drive feed '\eFG0000000005a\nbcd\x1a'
generated=""
for _ in $(seq 200); do
  generated=$(head -n 1 "$work/standin.log" 2>/dev/null | tr -d '\r')
  [ -n "$generated" ] && break
  sleep 0.05
done
name=$(sed -n 's/^line \["C:\\gen.exe" \([0-9]\{7,8\}\.txt\) none none none\]$/\1/p' <<<"$generated")
[ -n "$name" ] && [ "$(od -An -c "$work/$name" | tr -s ' ' | tr -d '\n')" = " a \r \n b c d" ]
outcome "ESC F G: the generator at the Sheetmaker Path gets the time-named file ($generated)" $?

stop_app
# COM1 and COM2 on pseudo-terminals (serial_ports.sh) before the program that
# writes to them starts: nothing may reach the machine's own serial ports. Up
# to here no pole display port was set, so no program has written to one.
# (Mapped last: with the ports mapped, Wine's print spooler sees no printer.)
. "$here/serial_ports.sh"
serial_mapped=0
map_serial_ports "$work" && serial_mapped=1
if [ "$serial_mapped" = 1 ]; then
  start_app
  check "local mode for the pole display" command 128 dismiss 'Local Mode : ON'
  timeout 60 cat "$com1_test" >"$work/pole-com1.bin" &
  pole1_pid=$!
  timeout 60 cat "$com2_test" >"$work/pole-com2.bin" &
  pole2_pid=$!
  check "the Pole Com Port dialog: Com Port 1 checked with no setting; stores Com Port 2" \
    command 146 dlg 'Pole Com Port' dlg-expect-centred dlg-expect-radio 1064 1 \
    dlg-expect-radio 1065 0 dlg-click 1065 dlg-click 1 dlg-expect-closed
  [ "$(reg_value 'HKCU\Software\davorede.exe\DispPole' Port)" = com2 ]
  outcome "DispPole Port is com2" $?
  check "the Pole Com Port dialog opens with Com Port 2 checked; Cancel stores nothing" \
    command 146 dlg 'Pole Com Port' dlg-expect-radio 1065 1 dlg-expect-radio 1064 0 \
    dlg-click 1064 dlg-click 2 dlg-expect-closed
  [ "$(reg_value 'HKCU\Software\davorede.exe\DispPole' Port)" = com2 ]
  outcome "DispPole Port is still com2" $?
  drive feed '\eFpHELLO~'
  received "$work/pole-com2.bin" 'HELLO'
  outcome "ESC F p: HELLO arrives exactly on COM2" $?
  reg add 'HKCU\Software\davorede.exe\DispPole' /v Port /t REG_SZ /d com1 /f
  drive feed '\eFp\e[1;1H12.50~'
  received "$work/pole-com1.bin" '\033[1;1H12.50'
  outcome "with com1 the text goes to COM1, control bytes as sent" $?
  # A missing port and no setting: the feed returns (no message box holds
  # it), the text after the request is shown, nothing reaches the ports.
  reg add 'HKCU\Software\davorede.exe\DispPole' /v Port /t REG_SZ /d no-such-port /f
  check "a missing port drops the text without a message" feed '\e*\eFpLOST~after' expect-row 0 'after'
  reg delete 'HKCU\Software\davorede.exe\DispPole' /f
  check "no DispPole setting drops the text without a message" feed '\e*\eFpLOST~again' expect-row 0 'again'
  received "$work/pole-com1.bin" '\033[1;1H12.50' && received "$work/pole-com2.bin" 'HELLO'
  outcome "the dropped texts reached neither port" $?
  kill "$pole1_pid" "$pole2_pid" 2>/dev/null
  wait "$pole1_pid" "$pole2_pid" 2>/dev/null
  stop_app
else
  echo "gui: FAILED COM1 and COM2 could not be mapped to pseudo-terminals: the pole display is not tested"
  failed=$((failed + 1))
fi
