# More of SSH in the window program, against the private servers of
# tests/wine/ssh_host.py: three wrong passwords end the attempt with the
# server's message; keyboard-interactive prompts asked in the login dialog and
# answered; the pty's size; the upload over the line byte for byte over SSH; a
# server killed in the middle of a session ("Connection lost", nothing hangs);
# a server that never answers the key exchange (its timeout message within
# 30 s); the keepalive keeping a silent session up and ending one whose
# server stopped answering; RSA and ECDSA key files. Sourced by tests/wine/gui_test.sh (helpers check, drive, start_app,
# outcome ...); runs on its own too (DAVOREDE_GUI_CHECKS='72_*'). Needs root,
# as the test user and sshd do; skipped without it.

if [ "$(id -u)" -ne 0 ] || [ ! -x /usr/sbin/sshd ]; then
  echo "gui: more SSH checks skipped (they need root and openssh-server)"
else
  sm_dir=$work/ssh-more
  mkdir -p "$sm_dir"
  timeout 400 python3 "$here/ssh_host.py" "$sm_dir" &
  sm_pid=$!
  for _ in $(seq 300); do [ -e "$sm_dir/ready" ] && break; sleep 0.1; done
  if [ ! -e "$sm_dir/ready" ]; then
    echo "gui: FAILED the private SSH servers start"
    failed=$((failed + 1))
  else
    sm_user=$(cat "$sm_dir/user")
    sm_password=$(cat "$sm_dir/password")
    sm_home=$(cat "$sm_dir/home")
    sm_port() { reg add 'HKCU\Software\davorede.exe\Ssh' /v Port /t REG_SZ /d "$1" /f; }
    reg add 'HKCU\Software\davorede.exe\Tcp' /v Method /t REG_SZ /d ssh /f
    reg add 'HKCU\Software\davorede.exe\Ssh' /v User /t REG_SZ /d "$sm_user" /f
    sm_once=(dlg "SSH Host Key" dlg-click 1086 dlg-expect-closed)
    sm_wrong=(dlg "SSH Password" dlg-set-text 1088 wrong-pass dlg-click 1 dlg-expect-closed)

    sm_port "$(cat "$sm_dir/port")"
    start_app 127.0.0.1
    check "SSH: a wrong password three times ends the attempt with the server's message" \
      "${sm_once[@]}" "${sm_wrong[@]}" "${sm_wrong[@]}" "${sm_wrong[@]}" \
      dismiss "The login to 127.0.0.1 failed 3 times: Access denied" expect-title 'Velmora - (None)'
    stop_app

    start_app 127.0.0.1
    check "SSH: the password server logs in, and the pty is 24 rows of 80" \
      "${sm_once[@]}" dlg "SSH Password" dlg-set-text 1088 "$sm_password" dlg-click 1 dlg-expect-closed \
      type 'stty size\r' expect-text '24 80'
    # The upload over the line: the host asks with ESC F U, gets blocks of
    # 1000 with SOH, answers C to each, and keeps what arrived.
    python3 -c 'import random, sys; r = random.Random(21); sys.stdout.buffer.write(bytes(r.getrandbits(8) for _ in range(20000)))' \
      >"$sm_dir/upload.bin"
    sm_upload=$(winepath -w "$sm_dir/upload.bin" 2>/dev/null | sed 's/\\/\\\\/g')  # the driver unescapes
    rm -f "$sm_home/got.bin"
    check "SSH: the upload over the line: the file chosen, the transfer ends" \
      type 'python3 ~/upload_host.py 1000 ~/got.bin\r' dlg 'Open a File' dlg-set-text 1148 "$sm_upload" dlg-click 1 \
      expect-text UPLOAD-DONE
    SM_GOT=$sm_home/got.bin SM_DATA=$sm_dir/upload.bin python3 -c '
import os, sys
sys.path.insert(0, os.path.join(sys.argv[1], "..", "headless"))
import run_ssh
data = open(os.environ["SM_DATA"], "rb").read()
sys.exit(0 if open(os.environ["SM_GOT"], "rb").read() == run_ssh.expected_upload(data, 1000) else 1)' "$here"
    outcome "SSH: ... and the host got the file byte for byte ($(stat -c %s "$sm_home/got.bin" 2>/dev/null) bytes)" $?
    check "SSH: a session before its server is killed" type 'echo before-kill\r' expect-text before-kill
    touch "$sm_dir/kill"
    for _ in $(seq 100); do [ -e "$sm_dir/killed" ] && break; sleep 0.1; done
    check "SSH: a server killed mid-session: \"Connection lost\", and the window goes on" \
      dismiss 'Connection lost' expect-title 'Velmora - (None)'
    stop_app

    # The keepalive: with "Keepalive" 1, a server that answers keeps the
    # silent session up; once its session processes are stopped (TCP still
    # holds the connection) the third unanswered keepalive ends the session.
    reg add 'HKCU\Software\davorede.exe\Ssh' /v Keepalive /t REG_SZ /d 1 /f
    start_app 127.0.0.1
    check "SSH: with a keepalive every second, a server that answers keeps a silent session up" \
      "${sm_once[@]}" dlg "SSH Password" dlg-set-text 1088 "$sm_password" dlg-click 1 dlg-expect-closed \
      type 'sleep 6; echo still-$((6 * 7))\r' expect-text still-42 type 'echo up-$((6 * 7))\r' expect-text up-42
    touch "$sm_dir/freeze"
    for _ in $(seq 100); do [ -e "$sm_dir/frozen" ] && break; sleep 0.1; done
    sm_t0=$SECONDS
    sm_lost=1
    while [ $((SECONDS - sm_t0)) -lt 20 ]; do
      drive dismiss "Connection lost: the SSH server 127.0.0.1 stopped answering (3 keepalives, 1 seconds apart" \
        2>/dev/null && { sm_lost=0; break; }
    done
    outcome "SSH: a server that stops answering: \"Connection lost\" saying so within 20 s ($((SECONDS - sm_t0)) s)" \
      $sm_lost
    check "SSH: ... and the window is left unconnected" expect-title 'Velmora - (None)'
    stop_app
    reg delete 'HKCU\Software\davorede.exe\Ssh' /v Keepalive /f

    sm_port "$(cat "$sm_dir/kbd-port")"
    start_app 127.0.0.1
    check "SSH: keyboard-interactive: the server's prompt asked in the login dialog, answered, and the shell runs" \
      "${sm_once[@]}" dlg "SSH Login" dlg-expect-text 1087 "Password:" dlg-set-text 1088 "$sm_password" \
      dlg-click 1 dlg-expect-closed type 'echo T=$TERM\r' expect-text T=wy50
    stop_app

    sm_port "$(cat "$sm_dir/silent-port")"
    sm_t0=$SECONDS
    start_app 127.0.0.1
    sm_timeout=1
    while [ $((SECONDS - sm_t0)) -lt 30 ]; do
      drive dismiss "The SSH server 127.0.0.1 did not answer the key exchange within" 2>/dev/null && { sm_timeout=0; break; }
    done
    outcome "SSH: a server that never answers the key exchange: the timeout message within 30 s ($((SECONDS - sm_t0)) s)" \
      $sm_timeout
    stop_app

    # Key files: the host's "KeyFile" names an ed25519 key the server takes,
    # without and with a passphrase (asked for in the masked dialog); the
    # password server then asks for no password.
    # sshd reads the authorized keys as the test user, who must be able to
    # pass through the run's folders to them.
    chmod o+x "$work" "$sm_dir"
    sm_port "$(cat "$sm_dir/port")"
    for sm_kind in plain locked; do
      sm_pass=''
      [ "$sm_kind" = locked ] && sm_pass=key-pass-9
      rm -f "$sm_dir/key_$sm_kind" "$sm_dir/key_$sm_kind.pub"
      ssh-keygen -q -t ed25519 -N "$sm_pass" -C "$sm_kind" -f "$sm_dir/key_$sm_kind"
      cat "$sm_dir/key_$sm_kind.pub" >>"$sm_dir/sshd/authorized_keys"
    done
    sm_key() { winepath -w "$sm_dir/key_$1" 2>/dev/null; }
    reg add 'HKCU\Software\davorede.exe\127.0.0.1' /v KeyFile /t REG_SZ /d "$(sm_key plain)" /f
    start_app 127.0.0.1
    check "SSH: the host's key file without a passphrase logs in, no password asked" \
      "${sm_once[@]}" type 'echo K=key-$((6 * 7))\r' expect-text K=key-42
    ! drive dlg "SSH Password" 2>/dev/null
    outcome "SSH: ... and no password dialog" $?
    stop_app
    reg add 'HKCU\Software\davorede.exe\127.0.0.1' /v KeyFile /t REG_SZ /d "$(sm_key locked)" /f
    sm_locked_prompt="Passphrase for the key file $(sm_key locked):"
    start_app 127.0.0.1
    check "SSH: a key file with a passphrase: asked for in the masked dialog, and it logs in" \
      "${sm_once[@]}" dlg "Key Passphrase" dlg-expect-text 1087 "${sm_locked_prompt//\\/\\\\}" \
      dlg-set-text 1088 key-pass-9 dlg-click 1 dlg-expect-closed type 'echo K=key-$((6 * 7))\r' expect-text K=key-42
    stop_app
    start_app 127.0.0.1
    check "SSH: a wrong passphrase three times says so, and the password is asked next" \
      "${sm_once[@]}" dlg "Key Passphrase" dlg-set-text 1088 wrong dlg-click 1 dlg-expect-closed \
      dlg "Key Passphrase" dlg-set-text 1088 wrong dlg-click 1 dlg-expect-closed \
      dlg "Key Passphrase" dlg-set-text 1088 wrong dlg-click 1 dlg-expect-closed \
      dismiss "was wrong 3 times" dlg "SSH Password" dlg-set-text 1088 "$sm_password" dlg-click 1 dlg-expect-closed \
      type 'echo K=key-$((6 * 7))\r' expect-text K=key-42
    stop_app
    ! grep -rq key-pass-9 "$WINEPREFIX"/*.reg "$work/app.log" 2>/dev/null
    outcome "SSH: ... and the passphrase is in no setting and no log" $?
    # RSA and ECDSA key files in OpenSSH's format, each as the host's key
    # file: NAME, TYPE and passphrase ("-": none).
    for sm_case in "rsa rsa -" "rsa_locked rsa rsa-pass-5" "ecdsa ecdsa other-pass-7"; do
      read -r sm_name sm_type sm_pass <<<"$sm_case"
      [ "$sm_pass" = - ] && sm_pass=''
      rm -f "$sm_dir/key_$sm_name" "$sm_dir/key_$sm_name.pub"
      ssh-keygen -q -t "$sm_type" -N "$sm_pass" -C "$sm_name" -f "$sm_dir/key_$sm_name"
      cat "$sm_dir/key_$sm_name.pub" >>"$sm_dir/sshd/authorized_keys"
      sm_ask=()
      [ -n "$sm_pass" ] && sm_ask=(dlg "Key Passphrase" dlg-set-text 1088 "$sm_pass" dlg-click 1 dlg-expect-closed)
      reg add 'HKCU\Software\davorede.exe\127.0.0.1' /v KeyFile /t REG_SZ /d "$(sm_key "$sm_name")" /f
      start_app 127.0.0.1
      check "SSH: an $sm_type key file${sm_pass:+ with a passphrase} logs in, no password asked" \
        "${sm_once[@]}" "${sm_ask[@]}" type 'echo K=key-$((6 * 7))\r' expect-text K=key-42
      ! drive dlg "SSH Password" 2>/dev/null
      outcome "SSH: ... and no password dialog ($sm_name)" $?
      stop_app
    done
    # The key file chosen in the Connect dialog's file chooser is stored as
    # the host's and offered.
    reg delete 'HKCU\Software\davorede.exe\127.0.0.1' /v KeyFile /f
    launch_app
    drive wait 30
    sm_plain_w=$(sm_key plain | sed 's/\\/\\\\/g')  # the driver unescapes
    check "SSH: the Connect dialog's key file button opens the file chooser, and the file chosen connects" \
      dlg Connect dlg-set-text 1000 127.0.0.1 dlg-select 1080 SSH dlg-click 1096 \
      dlg 'SSH Key File' dlg-set-text 1148 "$sm_plain_w" dlg-click 1 \
      dlg Connect dlg-expect-text 1095 "$sm_plain_w" dlg-click 1 \
      "${sm_once[@]}" type 'echo K=key-$((6 * 7))\r' expect-text K=key-42
    stop_app
    [ "$(timeout 30 wine reg query 'HKCU\Software\davorede.exe\127.0.0.1' /v KeyFile 2>/dev/null | tr -d '\r' |
      awk '$1 == "KeyFile" { $1 = ""; $2 = ""; sub(/^ +/, ""); print }')" = "$(sm_key plain)" ]
    outcome "SSH: ... and stores it as the host's \"KeyFile\"" $?

    reg add 'HKCU\Software\davorede.exe\Tcp' /v Method /t REG_SZ /d telnet /f
    reg delete 'HKCU\Software\davorede.exe\Ssh' /f
  fi
  touch "$sm_dir/stop"
  wait "$sm_pid" 2>/dev/null
fi
