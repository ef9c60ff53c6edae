# The Unix (wy50) profile on a real host: the window size over Telnet and the
# status-line write. Sourced by tests/wine/gui_test.sh, whose helpers (check,
# drive, start_app, stop_app, outcome) and folders ($work, $here) it uses.
#
# inetutils-telnetd and the system's /bin/login on 127.0.0.1
# (tests/wine/login_host.sh, as in 50_profiles.sh): telnetd asks for the
# window size, so the user's tty has the terminal's 24 rows and 80 columns;
# vim with 'title' set writes its title with terminfo wy50's tsl (ESC F) and
# fsl (CR), which the profile shows on the status row, and the screen goes on
# changing after it, also for a title beginning with a letter of the host
# applications' ESC F requests (C, P, k, ...).

if [ "$(id -u)" -ne 0 ] || ! command -v unshare >/dev/null || [ ! -x /usr/sbin/telnetd ] ||
  [ ! -x /usr/bin/vim ]; then
  echo "gui: skipped the Unix status-line checks: they need root, unshare, /usr/sbin/telnetd and vim"
else
  mkdir -p "$work/status-login"
  # The test user's home is in the run's folder: the user may pass through
  # it (not read it), so that the login starts there and vim's title says ~.
  chmod o+x "$work"
  "$here/login_host.sh" "$work/status-login" 2>"$work/status-login/host.log" &
  status_login_pid=$!
  for _ in $(seq 200); do [ -s "$work/status-login/port" ] && break; sleep 0.05; done
  sport=$(cat "$work/status-login/port" 2>/dev/null)
  [ -n "$sport" ] || cat "$work/status-login/host.log" >&2

  # A "Method" of every host's, so that the program asks no Connection Type
  # at start; the one found is put back at the end.
  status_method=$(reg_value 'HKCU\Software\davorede.exe\Tcp' Method)
  reg add 'HKCU\Software\davorede.exe\Tcp' /v Method /t REG_SZ /d "${status_method:-telnet}" /f

  start_app -telnet -profile unix "127.0.0.1:$sport"
  check "Unix profile over telnetd: the login's tty is told 24 rows and 80 columns" \
    expect-text 'login:' char 'dvtest\r' expect-text 'Password:' char 'secret\r' expect-text 'dvtest@' \
    char 'stty -a | head -1\r' expect-text 'rows 24; columns 80;'
  check "vim with set title: the title on the status row, the file on the screen" \
    char 'echo hello from the $((1+1)) file >Cargo.toml\r' \
    char "vim -u NONE -N -c 'set title' Cargo.toml\r" expect-text 'hello from the 2 file' \
    expect-row 24 'Cargo.toml (~) - VIM' expect-row 0 'hello from the 2 file'
  check "vim's title beginning with C started nothing: vim still edits, its exit title replaces it" \
    char 'ddiPort 2323 kcalc\x1b' expect-row 0 'Port 2323 kcalc' char ':q!\r' \
    expect-row 24 'Thanks for flying Vim' char 'echo back-$((6*7))\r' expect-text 'back-42'
  check "titles of the host applications' requests from the shell: shown, and the output after them drawn" \
    char "printf '\\\\033FP2323~x\\\\r\\\\033Fkcalc.exe\\\\rdrawn-%s\\\\n' \$((40+2))\r" \
    expect-text 'drawn-42' expect-row 24 'kcalc.exe'
  stop_app
  [ -s "$work/status-login/server.pid" ] && kill "$(cat "$work/status-login/server.pid")" 2>/dev/null
  kill "$status_login_pid" 2>/dev/null
  wait "$status_login_pid" 2>/dev/null
  [ -n "$status_method" ] || reg delete 'HKCU\Software\davorede.exe\Tcp' /v Method /f
fi
