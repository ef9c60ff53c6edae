# The consent before a host's request starts a program: sourced by
# tests/wine/gui_test.sh, whose helpers (check, drive, start_app, stop_app,
# reg, reg_value, outcome ...) and folders ($work, $here, $build) it uses.
#
# A plain-socket host on 127.0.0.1 (scripted_host.py --bursts) sends each
# request when the terminal types "send NAME": the Program Request dialog
# names the host and the command line and is answered as a user answers it.
# The stand-ins record how they were started in standin.log of the working
# folder; they lie in the Windows folder (the system's search path).

consent=$work/consent
mkdir -p "$consent/bursts"
permissions='HKCU\Software\davorede.exe\Host Permissions'
reg delete "$permissions" /f
burst() {  # burst NAME PRINTF-TEXT: what the host sends for "send NAME"
  printf "$2" >"$consent/bursts/$1"
}
burst prog '\e+\eFkprog a b\rdone prog'
burst attack '\e+\eFkcmd.exe\t/c\techo x>y.txt\rdone attack'
burst chart '\e+\eFnone\ntwo\x1adone chart'
burst image '\e+\eFIlogo\x1adone image'
burst excel '\e+\eFEf\x19X\x1ad\x1adone excel'
burst gen '\e+\eFG0000000001g\x1adone gen'
burst ftp '\e+\eFCconsent.bin\x1a1ftp.example\x1a1done ftp'
windows_dir="$WINEPREFIX/drive_c/windows"
for name in prog.exe CHARTS.EXE dispImage.exe emexcel.exe; do cp "$build/tests/davorede_standin.exe" "$windows_dir/$name"; done
# The generator in a folder with blanks: its path goes on the line quoted.
mkdir -p "$WINEPREFIX/drive_c/Sheet Maker"
cp "$build/tests/davorede_standin.exe" "$WINEPREFIX/drive_c/Sheet Maker/gen.exe"
reg add 'HKCU\Software\davorede.exe\Sheetmaker' /v Path /t REG_SZ /d 'C:\Sheet Maker\gen.exe' /f
# An FTP account (a user and a password, as FTP Settings stores them), so
# that a host's transfer gets as far as the consent.
reg add 'HKCU\Software\davorede.exe\ftp.example' /v User /t REG_SZ /d alice /f
reg add 'HKCU\Software\davorede.exe\ftp.example' /v Password /t REG_SZ /d ux /f

timeout 300 python3 "$here/scripted_host.py" "$consent" --bursts "$consent/bursts" &
host_pid=$!
for _ in $(seq 100); do [ -s "$consent/port" ] && break; sleep 0.05; done
reg add 'HKCU\Software\davorede.exe\Tcp' /v Method /t REG_SZ /d socket /f
reg add 'HKCU\Software\davorede.exe\Tcp' /v Port /t REG_SZ /d "$(cat "$consent/port")" /f
rm -f "$work/standin.log" "$work/y.txt" "$work/SCRFTP" "$work/CHARTS.DAT" "$work/fmtexcel.txt" "$work/emexcel.txt"
start_app 127.0.0.1

fresh() {  # the stand-in's log and the exchange files gone before the next request
  rm -f "$work/standin.log" "$work/CHARTS.DAT" "$work/fmtexcel.txt" "$work/emexcel.txt"
}
ran() {  # ran PRINTF-TEXT: standin.log holds exactly this (CR aside; within 5 s)
  local want got
  want=$(printf "$1" | tr -d '\r')
  for _ in $(seq 100); do
    got=$( { tr -d '\r' <"$work/standin.log"; } 2>/dev/null)
    [ "$got" = "$want" ] && fresh && return 0
    sleep 0.05
  done
  echo "gui: standin.log holds $(od -An -c "$work/standin.log" 2>/dev/null | tr -s ' ' | tr -d '\n')" >&2
  fresh
  return 1
}
nothing_ran() {  # no stand-in was started (a second's grace)
  sleep 1
  if [ -e "$work/standin.log" ]; then
    echo "gui: a stand-in ran: $(cat "$work/standin.log")" >&2
    fresh
    return 1
  fi
  fresh
}
permission() {  # permission N: the stored value AllowN, blanks and all (not for an empty one: Wine's
  # reg shows an empty value with the text of the value listed before it)
  timeout 30 wine reg query "$permissions" /v "Allow$1" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *Allow$1 *REG_SZ *//p"
}
program='The host "127.0.0.1" asks to start a program:'

check "ESC F k: the dialog names the host and the exact line; Allow once runs the program" \
  type 'send prog\r' dlg 'Program Request' dlg-expect-centred dlg-expect-text 1071 "$program" \
  dlg-expect-text 1072 'prog ab' dlg-expect-focus 2 dlg-click 1073 dlg-expect-closed expect-row 0 'done prog'
ran 'line [prog ab]\n'
outcome "allowed once, the program ran with its words" $?
check "allowed once is asked again; Deny starts nothing and the terminal goes on" \
  type 'send prog\r' dlg 'Program Request' dlg-expect-text 1072 'prog ab' dlg-click 2 dlg-expect-closed \
  expect-row 0 'done prog'
nothing_ran
outcome "denied, nothing ran" $?
check "Esc denies" type 'send prog\r' dlg 'Program Request' dlg-escape dlg-expect-closed expect-row 0 'done prog'
nothing_ran
outcome "after Esc nothing ran" $?
check "the close box denies" type 'send prog\r' dlg 'Program Request' dlg-close-box dlg-expect-closed \
  expect-row 0 'done prog'
check "Enter denies (Deny is the default button)" type 'send prog\r' dlg 'Program Request' dlg-enter \
  dlg-expect-closed expect-row 0 'done prog'
nothing_ran
outcome "after the close box and Enter nothing ran" $?

check "the cmd and TAB attack asks for cmd.exe with its words joined; Deny refuses it" \
  type 'send attack\r' dlg 'Program Request' dlg-expect-text 1071 "$program" \
  dlg-expect-text 1072 'cmd.exe /cechox>y.txt' dlg-click 2 dlg-expect-closed expect-row 0 'done attack'
sleep 1
[ ! -e "$work/y.txt" ]
outcome "the refused attack wrote no file" $?

check "Always allow runs the program and stores the permission" \
  type 'send prog\r' dlg 'Program Request' dlg-click 1074 dlg-expect-closed expect-row 0 'done prog'
ran 'line [prog ab]\n'
outcome "always allowed, the program ran" $?
[ "$(permission 1)" = '127.0.0.1 program prog%20ab' ]
outcome "the permission is stored for the host and the line" $?
check "always allowed, the same request runs without asking" type 'send prog\r' expect-row 0 'done prog'
ran 'line [prog ab]\n'
outcome "the stored permission ran the program unasked" $?

check "the chart viewer: the dialog names it; Always allows it for the host" \
  type 'send chart\r' dlg 'Program Request' dlg-expect-text 1071 'The host "127.0.0.1" asks to start the chart viewer:' \
  dlg-expect-text 1072 'CHARTS.EXE' dlg-click 1074 dlg-expect-closed expect-row 0 'done chart'
ran 'line [CHARTS.EXE]\nfile CHARTS.DAT [one\r\ntwo]\n'
outcome "the chart viewer ran and found its data" $?
check "the image viewer: Allow once" \
  type 'send image\r' dlg 'Program Request' dlg-expect-text 1071 'The host "127.0.0.1" asks to start the image viewer:' \
  dlg-expect-text 1072 'dispImage.exe "\\davorede\\images\\logo.jpg"' dlg-click 1073 dlg-expect-closed \
  expect-row 0 'done image'
ran 'line [dispImage.exe "\\davorede\\images\\logo.jpg"]\n'
outcome "the image viewer ran" $?
check "the spreadsheet converter: Esc denies" \
  type 'send excel\r' dlg 'Program Request' \
  dlg-expect-text 1071 'The host "127.0.0.1" asks to start the spreadsheet converter:' \
  dlg-expect-text 1072 'emexcel.exe X none none ' dlg-escape dlg-expect-closed expect-row 0 'done excel'
nothing_ran
outcome "the denied converter did not run" $?
check "the spreadsheet generator: its quoted path; Always" \
  type 'send gen\r' dlg 'Program Request' \
  dlg-expect-text 1071 'The host "127.0.0.1" asks to start the spreadsheet generator:' \
  dlg-expect-prefix 1072 '"C:\\Sheet Maker\\gen.exe" ' dlg-click 1074 dlg-expect-closed expect-row 0 'done gen'
generated=""
for _ in $(seq 100); do
  generated=$(head -n 1 "$work/standin.log" 2>/dev/null | tr -d '\r')
  [ -n "$generated" ] && break
  sleep 0.05
done
fresh
grep -q '^line \["C:\\Sheet Maker\\gen.exe" [0-9]\{7,8\}\.txt none none none\]$' <<<"$generated"
outcome "the generator in a folder with blanks ran with its quoted path ($generated)" $?
check "the FTP client: the dialog says what the transfer does; Deny" \
  type 'send ftp\r' dlg 'Program Request' dlg-expect-text 1071 'The host "127.0.0.1" asks to start the FTP client:' \
  dlg-expect-text 1072 'FTP\r\n(fetch consent.bin from ftp.example)' dlg-click 2 dlg-expect-closed \
  expect-row 0 'done ftp'
[ ! -e "$work/SCRFTP" ] && [ ! -e "$work/consent.bin" ]
outcome "the denied FTP client wrote no script and fetched nothing" $?
check "the FTP client: Esc denies too" type 'send ftp\r' dlg 'Program Request' dlg-escape dlg-expect-closed \
  expect-row 0 'done ftp'

# A CHARTS.EXE planted in the working folder (where a host can put files by
# FTP) is never run, though the chart viewer is allowed.
rm -f "$windows_dir/CHARTS.EXE"
cp "$build/tests/davorede_standin.exe" "$work/CHARTS.EXE"
check "the chart viewer allowed, with CHARTS.EXE only in the working folder" type 'send chart\r' \
  expect-row 0 'done chart'
nothing_ran
outcome "the CHARTS.EXE planted in the working folder did not run" $?
rm -f "$work/CHARTS.EXE"
cp "$build/tests/davorede_standin.exe" "$windows_dir/CHARTS.EXE"

check "Host Permissions lists what is always allowed; Remove takes the selected entry away" \
  command 150 dlg 'Host Permissions' dlg-expect-centred \
  dlg-expect-listbox 1075 '127.0.0.1: program: prog ab|127.0.0.1: the chart viewer|127.0.0.1: the spreadsheet generator' \
  dlg-select-listbox 1075 0 dlg-click 1076 \
  dlg-expect-listbox 1075 '127.0.0.1: the chart viewer|127.0.0.1: the spreadsheet generator' \
  dlg-click 1 dlg-expect-closed
[ "$(permission 1)" = '127.0.0.1 charts -' ] && [ "$(permission 2)" = '127.0.0.1 generator -' ]
outcome "the removed permission is gone from the settings, the others moved up" $?
check "a removed permission is asked for again" type 'send prog\r' dlg 'Program Request' dlg-click 2 \
  dlg-expect-closed expect-row 0 'done prog'
check "the chart viewer still runs unasked" type 'send chart\r' expect-row 0 'done chart'
ran 'line [CHARTS.EXE]\nfile CHARTS.DAT [one\r\ntwo]\n'
outcome "the kept permission still allows the chart viewer" $?
check "Host Permissions emptied: Remove twice, the list is empty" \
  command 150 dlg 'Host Permissions' dlg-click 1076 dlg-click 1076 dlg-expect-listbox 1075 '' \
  dlg-escape dlg-expect-closed
# Read again from the settings when the dialog opens.
check "Host Permissions opened again shows no entry" command 150 dlg 'Host Permissions' \
  dlg-expect-listbox 1075 '' dlg-click 1 dlg-expect-closed
# The window closed from outside while the question is open (inside the
# handler of the host's bytes): the question ends as Deny, the program ends.
check "the window closed while the Program Request is open: the window goes" \
  type 'send prog\r' dlg 'Program Request' close
for _ in $(seq 200); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.05; done
if kill -0 "$app_pid" 2>/dev/null; then
  echo "gui: the program is still running" >&2
  kill "$app_pid" 2>/dev/null
  false
else
  wait "$app_pid"
fi
closed=$?
app_pid=""
[ "$closed" -eq 0 ] && nothing_ran
outcome "... the program ends with status 0, and nothing ran" $?
kill "$host_pid" 2>/dev/null
wait "$host_pid" 2>/dev/null
host_pid=""
