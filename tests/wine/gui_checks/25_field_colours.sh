# A field's attribute under colours from the settings: the window started
# with "Fore" WHITE and "Back" BLUE shows a reverse field's text reversed in
# those colours, and the text after the field plain. Sourced by
# tests/wine/gui_test.sh, whose helpers (check, drive, start_app, stop_app,
# reg, reg_value, outcome) it uses.

E='\e'
colours='HKCU\Software\davorede.exe\Colors'
# A "Method", so that the program asks no Connection Type (when run alone).
colours_method=$(reg_value 'HKCU\Software\davorede.exe\Tcp' Method)
reg add 'HKCU\Software\davorede.exe\Tcp' /v Method /t REG_SZ /d "${colours_method:-telnet}" /f
reg add "$colours" /v Fore /t REG_SZ /d WHITE /f
reg add "$colours" /v Back /t REG_SZ /d BLUE /f
start_app
# Row 5: a field of code "0" at column 19 ends the reverse field set at
# column 10; its text from column 11, more text from column 20.
field="${E}*${E}=%3${E}G0${E}=%*${E}G4${E}=%+Name:${E}=%4after"
check "under the settings' colours a reverse field's text is reversed, the text after it plain" \
  command 128 dismiss 'Local Mode : ON' feed "$field" expect-row 5 '           Name:    after' grab NUL \
  expect-back 5 12 FFFFFF expect-ink 5 12 0000B4 expect-back 5 18 FFFFFF \
  expect-back 5 21 0000B4 expect-ink 5 21 FFFFFF expect-back 5 2 0000B4
stop_app
reg delete "$colours" /f
[ -n "$colours_method" ] || reg delete 'HKCU\Software\davorede.exe\Tcp' /v Method /f
