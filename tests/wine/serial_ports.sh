# Sourced by gui_test.sh: COM1 and COM2 of the Wine prefix mapped to
# pseudo-terminals before the program that writes to a serial port starts,
# so that nothing it writes can reach the machine's own ports.
#
# map_serial_ports WORK   a socat pair for each port; the program's end is in
#                         HKLM\Software\Wine\Ports, the test's end in
#                         $com1_test and $com2_test; the socat processes in
#                         $serial_pids (each ends by itself after 5 minutes)
serial_pids=""
com1_test=""
com2_test=""
serial_pair() {  # serial_pair LOG: sets pair_app and pair_test once socat has made them
  # Run in this shell (not a command substitution), so that the pid is kept
  # for gui_test.sh's cleanup.
  timeout 300 socat -d -d pty,raw,echo=0 pty,raw,echo=0 2>"$1" </dev/null >/dev/null &
  serial_pids+=" $!"
  local ptys=""
  pair_app=""
  pair_test=""
  for _ in $(seq 100); do
    ptys=$(sed -n 's/.*PTY is \(.*\)$/\1/p' "$1" | tr '\n' ' ')
    [ "$(wc -w <<<"$ptys")" -eq 2 ] && break
    sleep 0.05
  done
  read -r pair_app pair_test <<<"$ptys"
}
map_serial_ports() {
  local work=$1
  serial_pair "$work/socat-com1.log"
  com1_app=$pair_app com1_test=$pair_test
  serial_pair "$work/socat-com2.log"
  com2_app=$pair_app com2_test=$pair_test
  if [ -z "$com1_test" ] || [ -z "$com2_test" ]; then
    echo "gui: socat made no pseudo-terminals for COM1 and COM2" >&2
    return 1
  fi
  timeout 30 wine reg add 'HKLM\Software\Wine\Ports' /v COM1 /t REG_SZ /d "$com1_app" /f >/dev/null 2>&1 &&
    timeout 30 wine reg add 'HKLM\Software\Wine\Ports' /v COM2 /t REG_SZ /d "$com2_app" /f >/dev/null 2>&1 || return 1
  # The prefix reads the key when its services start: they end now, and the
  # next wine command starts them again with the mapping.
  timeout 30 wineserver -w
  timeout 30 wine reg query 'HKLM\Software\Wine\Ports' >/dev/null 2>&1
  local port app
  for port in com1 com2; do
    [ "$port" = com1 ] && app=$com1_app || app=$com2_app
    if [ "$(readlink "$WINEPREFIX/dosdevices/$port")" != "$app" ]; then
      echo "gui: $port of the prefix is $(readlink "$WINEPREFIX/dosdevices/$port"), not $app" >&2
      return 1
    fi
  done
  return 0
}
