# vim over SSH draws what it draws over Telnet: the same file, opened with
# the same vim and edited with the same keys (moves, a line inserted, moves
# again), once through inetutils-telnetd and /bin/login (tests/wine/login_host.sh)
# and once through the private sshd of tests/wine/ssh_host.py, both with the
# Unix (wy50) profile; the two screens the window holds at the end (every
# row's characters and cell words, and the cursor) must be the same. Sourced
# by tests/wine/gui_test.sh (helpers check, drive, start_app, outcome ...);
# runs on its own too (DAVOREDE_GUI_CHECKS='74_*'). Needs root, telnetd,
# sshd and vim; skipped without them.

if [ "$(id -u)" -ne 0 ] || ! command -v unshare >/dev/null || [ ! -x /usr/sbin/telnetd ] ||
  [ ! -x /usr/sbin/sshd ] || [ ! -x /usr/bin/vim ]; then
  echo "gui: skipped vim over SSH against Telnet: it needs root, unshare, telnetd, sshd and vim"
else
  vim_dir=$work/vim-hosts
  mkdir -p "$vim_dir/telnet" "$vim_dir/ssh"
  # The login's home is in the run's folder: its user may pass through it.
  chmod o+x "$work" "$vim_dir"
  # The SSH host first: it adds its user to the system's files, which would
  # take the Telnet host's private copies of them off (a file replaced under
  # a mount in another namespace is unmounted there).
  timeout 400 python3 "$here/ssh_host.py" "$vim_dir/ssh" &
  vim_ssh_pid=$!
  for _ in $(seq 300); do [ -e "$vim_dir/ssh/ready" ] && break; sleep 0.1; done
  "$here/login_host.sh" "$vim_dir/telnet" 2>"$vim_dir/telnet/host.log" &
  vim_telnet_pid=$!
  for _ in $(seq 200); do [ -s "$vim_dir/telnet/port" ] && break; sleep 0.05; done
  if [ ! -s "$vim_dir/telnet/port" ] || [ ! -e "$vim_dir/ssh/ready" ]; then
    echo "gui: FAILED the Telnet and SSH hosts for vim start"
    cat "$vim_dir/telnet/host.log" >&2
    failed=$((failed + 1))
  else
    vim_user=$(cat "$vim_dir/ssh/user")
    # The same small file in both homes, each owned by its user (a file the
    # user cannot write would be shown read-only).
    vim_file() {  # vim_file HOME OWNER
      printf 'first line of the known file\nsecond line: alpha beta gamma\nthird line\n\tindented fourth line\nlast line\n' \
        >"$1/known.txt"
      chown "$2" "$1/known.txt"
    }
    vim_file "$vim_dir/telnet/home" 54321:54321
    vim_file "$(cat "$vim_dir/ssh/home")" "$vim_user"
    # No vimrc, no viminfo: both logins run the same vim the same way.
    vim_keys=(char 'cd; vim -u NONE -i NONE -N known.txt\r' expect-row 0 'first line of the known file'
      char 'jw' char 'oinserted over the line\x1b' expect-row 2 'inserted over the line'
      char 'jjb' char 'Oand one more\x1b' char 'gg2w' expect-row 0 'first line of the known file')
    vim_method=$(reg_value 'HKCU\Software\davorede.exe\Tcp' Method)
    reg add 'HKCU\Software\davorede.exe\Tcp' /v Method /t REG_SZ /d "${vim_method:-telnet}" /f

    start_app -telnet -profile unix "127.0.0.1:$(cat "$vim_dir/telnet/port")"
    check "vim over Telnet: logged in, the file opened and edited" \
      expect-text 'login:' char 'dvtest\r' expect-text 'Password:' char 'secret\r' expect-text 'dvtest@' \
      "${vim_keys[@]}"
    sleep 1
    drive print-screen >"$vim_dir/telnet.screen"
    drive char ':q!\r' >/dev/null 2>&1
    stop_app

    start_app -ssh -profile unix -l "$vim_user" "127.0.0.1:$(cat "$vim_dir/ssh/port")"
    check "vim over SSH: logged in, the file opened and edited" \
      dlg "SSH Host Key" dlg-click 1086 dlg-expect-closed \
      dlg "SSH Password" dlg-set-text 1088 "$(cat "$vim_dir/ssh/password")" dlg-click 1 dlg-expect-closed \
      char 'echo logged-in-$((6 * 7))\r' expect-text 'logged-in-42' "${vim_keys[@]}"
    sleep 1
    drive print-screen >"$vim_dir/ssh.screen"
    drive char ':q!\r' >/dev/null 2>&1
    stop_app

    [ -s "$vim_dir/telnet.screen" ] && grep -q 'and one more' "$vim_dir/telnet.screen" &&
      diff "$vim_dir/telnet.screen" "$vim_dir/ssh.screen" >&2
    outcome "vim over SSH: the window's screen is the same as over Telnet, cell for cell, cursor included" $?
    [ -n "$vim_method" ] || reg delete 'HKCU\Software\davorede.exe\Tcp' /v Method /f
  fi
  [ -s "$vim_dir/telnet/server.pid" ] && kill "$(cat "$vim_dir/telnet/server.pid")" 2>/dev/null
  kill "$vim_telnet_pid" 2>/dev/null
  wait "$vim_telnet_pid" 2>/dev/null
  touch "$vim_dir/ssh/stop"
  wait "$vim_ssh_pid" 2>/dev/null
fi
