# SSH in the window program, against a private OpenSSH server on 127.0.0.1
# (tests/wine/ssh_host.py: a test user of the run, generated host keys, a free
# port): the first connection's host key dialog and each of its answers, the
# key remembered in known_hosts and used at the next connection, a changed key
# refused naming both fingerprints and removed in the Host Keys dialog, the
# password asked for in its dialog, and the terminal type the shell sees. Sourced by tests/wine/gui_test.sh, whose
# helpers (check, drive, start_app, outcome ...) and folders ($work, $here,
# $build) it uses; it runs on its own too (DAVOREDE_GUI_CHECKS='70_*'). Needs
# root, as the test user and sshd do; skipped without it.

if [ "$(id -u)" -ne 0 ] || [ ! -x /usr/sbin/sshd ]; then
  echo "gui: SSH checks skipped (they need root and openssh-server)"
else
  ssh_dir=$work/ssh
  mkdir -p "$ssh_dir"
  timeout 400 python3 "$here/ssh_host.py" "$ssh_dir" &
  ssh_pid=$!
  for _ in $(seq 300); do [ -e "$ssh_dir/ready" ] && break; sleep 0.1; done
  if [ ! -e "$ssh_dir/ready" ]; then
    echo "gui: FAILED the private SSH server starts"
    failed=$((failed + 1))
  else
    ssh_port=$(cat "$ssh_dir/port")
    ssh_user=$(cat "$ssh_dir/user")
    ssh_password=$(cat "$ssh_dir/password")
    fp_first=$(cat "$ssh_dir/fp-first")
    fp_other=$(cat "$ssh_dir/fp-other")
    reg add 'HKCU\Software\davorede.exe\Tcp' /v Method /t REG_SZ /d telnet /f
    reg add 'HKCU\Software\davorede.exe\Tcp' /v Port /t REG_SZ /d 23 /f
    reg add 'HKCU\Software\davorede.exe\Ssh' /v Port /t REG_SZ /d "$ssh_port" /f
    reg add 'HKCU\Software\davorede.exe\Ssh' /v User /t REG_SZ /d "$ssh_user" /f
    launch_app
    drive wait 30
    check "SSH: the Connect dialog offers SSH, and choosing a method shows its port" \
      dlg Connect dlg-expect-list 1080 'Telnet|Socket|SSH' dlg-select 1080 SSH dlg-expect-text 1055 "$ssh_port" \
      dlg-select 1080 Telnet dlg-expect-text 1055 23 dlg-escape dlg-expect-closed
    check "SSH: Mode > SSH says so and stores the method" \
      command 172 dismiss "You have selected to connect using SSH"
    stop_app
    [ "$(reg_value 'HKCU\Software\davorede.exe\Tcp' Method)" = ssh ] &&
      [ "$(reg_value 'HKCU\Software\davorede.exe\Tcp' Port)" = 23 ]
    outcome "SSH: ... as \"ssh\", keeping the Tcp port" $?
    known_hosts() { find "$WINEPREFIX/drive_c/users" -path '*/davorede.exe/known_hosts' 2>/dev/null | head -1; }
    key_text="This is the first connection to 127.0.0.1 port $ssh_port. The server shows this ssh-ed25519 key:\\r\\n\\r\\n$fp_first\\r\\n\\r\\nConnect only if this is the host's key (ask its administrator when in doubt)."
    login=(dlg "SSH Password" dlg-expect-text 1087 "Password for $ssh_user@127.0.0.1:" dlg-set-text 1088 "$ssh_password"
      dlg-click 1 dlg-expect-closed type 'echo T=$TERM\r' expect-text T=wy50)

    start_app 127.0.0.1
    check "SSH: the first connection shows the key's type and fingerprint; Enter answers Cancel" \
      dlg "SSH Host Key" dlg-expect-text 1084 "$key_text" dlg-enter dlg-expect-closed
    [ -z "$(known_hosts)" ] || [ ! -s "$(known_hosts)" ]
    outcome "SSH: ... and Cancel stores no key" $?
    stop_app

    start_app 127.0.0.1
    check "SSH: Connect once, the password in its dialog, and the shell's TERM is wy50" \
      dlg "SSH Host Key" dlg-click 1086 dlg-expect-closed "${login[@]}"
    [ -z "$(known_hosts)" ] || [ ! -s "$(known_hosts)" ]
    outcome "SSH: ... and Connect once stores no key" $?
    stop_app

    start_app 127.0.0.1
    check "SSH: Connect and remember this key connects" \
      dlg "SSH Host Key" dlg-click 1085 dlg-expect-closed "${login[@]}"
    grep -q "^\[127.0.0.1\]:$ssh_port ssh-ed25519 " "$(known_hosts)" 2>/dev/null
    outcome "SSH: ... and stores the key for the host and port in known_hosts" $?
    stop_app

    start_app 127.0.0.1
    check "SSH: the remembered key is taken without a question: the password is asked for next" "${login[@]}"
    stop_app

    touch "$ssh_dir/use-other"
    for _ in $(seq 100); do [ -e "$ssh_dir/other-ready" ] && break; sleep 0.1; done
    start_app 127.0.0.1
    check "SSH: a changed key is refused, naming the old and the new fingerprint" \
      dismiss "the remembered key is ssh-ed25519 $fp_first, the server now shows ssh-ed25519 $fp_other"
    [ "$(grep -c ssh-ed25519 "$(known_hosts)" 2>/dev/null)" = 1 ]
    outcome "SSH: ... and the remembered key stays as it was" $?
    check "SSH: Settings > Host Keys lists the remembered key with its fingerprint, and Remove removes it" \
      command 173 dlg "Host Keys" dlg-expect-listbox 1090 "[127.0.0.1]:$ssh_port  ssh-ed25519  $fp_first" \
      dlg-click 1091 dlg-expect-listbox 1090 "" dlg-click 1 dlg-expect-closed
    ! grep -q ssh-ed25519 "$(known_hosts)" 2>/dev/null
    outcome "SSH: ... from the known_hosts file" $?
    stop_app

    start_app 127.0.0.1
    check "SSH: with the old key removed, the host's new key is asked about as a first connection's" \
      dlg "SSH Host Key" dlg-expect-text 1084 "${key_text/$fp_first/$fp_other}" dlg-click 1086 dlg-expect-closed \
      "${login[@]}"
    stop_app

    reg add 'HKCU\Software\davorede.exe\Tcp' /v Method /t REG_SZ /d telnet /f
    reg delete 'HKCU\Software\davorede.exe\Ssh' /f
  fi
  touch "$ssh_dir/stop"
  wait "$ssh_pid" 2>/dev/null
fi
