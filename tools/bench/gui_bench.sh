#!/usr/bin/env bash
# The window benchmark, side by side with xterm and PuTTY for Windows on one X
# display (run by scripts/bench --gui under scripts/with-xvfb):
#
#   tools/bench/gui_bench.sh BUILD_DIR RUNS [PUTTY_EXE]
#
# A 2,000-line burst (79 columns and CR LF a line: one scroll a line on every
# terminal; a full 80-column line and CR LF leaves an empty row on a Wyse 50,
# so it would scroll davorede twice) from a loopback host
# (tools/bench/gui_host.py), timed by the host from its first byte to the
# terminal's answer to a cursor-position request sent after the block that
# ended the burst: xterm with jump scroll off (+j) and on (-j), PuTTY for
# Windows under Wine (raw protocol, local echo and line editing off; it has no
# switch of its own between the two ways of scrolling), davorede.exe under the
# same Wine with fast scroll off (ESC ` c <) and on (ESC ` c @); each the
# median of RUNS runs. Then the keystroke echo of davorede: a typed character
# through the host, which echoes it, until it is painted, the median of 100.
# Prints a table and the ratios of davorede to xterm +j (line by line) and to
# the faster of xterm -j and PuTTY (fast scroll). Without PUTTY_EXE the PuTTY
# rows are left out.
#
# With --ssh (run by scripts/bench --ssh, as root) the same run goes on over
# SSH, against a private OpenSSH server on 127.0.0.1 with a test user of the
# run (tools/bench/ssh_server.py): the test user's shell runs the same host on
# its pty (gui_host.py --tty, raw mode), typed into davorede.exe after its
# login and given to PuTTY for Windows (-ssh -m) as its command. Measured, each
# the median of RUNS runs: the 2,000-line burst over SSH beside the same burst
# over the plain socket above, as a ratio (goal: at most 1.5); and a 4 MiB
# listing (printable lines of 20 to 79 columns, CR LF) written by cat(1) to
# the pty, timed from the command to the terminal's answer after it, as MiB/s
# of text the terminal took in and showed (goal: at least 8), beside the same
# listing over the plain socket (what the window itself takes).
set -uo pipefail

ssh=
if [ "${1:-}" = --ssh ]; then
  ssh=1
  shift
fi
build=$(cd "${1:?usage: gui_bench.sh [--ssh] BUILD_DIR RUNS [PUTTY_EXE]}" && pwd)
runs=${2:-5}
putty=${3:-}
[ -z "$putty" ] || putty=$(cd "$(dirname "$putty")" && pwd)/$(basename "$putty")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
app=$build/davorede.exe
driver=$build/tests/davorede_driver.exe
host=$here/gui_host.py
[ -n "${DISPLAY:-}" ] || { echo "gui bench: no DISPLAY; run under scripts/with-xvfb" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/davorede-guibench.XXXXXX")
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  timeout 20 wineserver -k 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

fail() { echo "gui bench: $*" >&2; exit 1; }
# wait_file FILE SECONDS: the file exists and is not empty
wait_file() {
  local i
  for ((i = 0; i < $2 * 10; i++)); do [ -s "$1" ] && return 0; sleep 0.1; done
  return 1
}
median() {  # median of the numbers on standard input
  sort -n | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}
# start_host DIR ARGS...: the host in DIR; its port once it listens
start_host() {
  local dir=$1
  shift
  mkdir -p "$dir"
  timeout 300 /usr/bin/python3 "$host" "$dir" --burst "$work/burst.bin" --runs "$runs" "$@" 2>"$dir/host.log" &
  pids+=($!)
  wait_file "$dir/port" 10 || fail "the host did not start: $(cat "$dir/host.log")"
}

/usr/bin/python3 - "$work/burst.bin" <<'EOF'
import sys
with open(sys.argv[1], "wb") as f:
    f.write(b"".join((b"burst line %-5d" % i).ljust(79, b"=") + b"\r\n" for i in range(1, 2001)))
EOF
if [ -n "$ssh" ]; then
  # The listing: words of a fixed pseudo-random sequence in lines of 20 to 79
  # columns, as a source file or a directory listing has, to 4 MiB.
  /usr/bin/python3 - "$work/listing.txt" <<'EOF'
import random, sys
r = random.Random(50)
words = [bytes(r.choice(b"abcdefghijklmnopqrstuvwxyz0123456789_.-") for _ in range(r.randint(1, 12))) for _ in range(500)]
out, size = [], 0
while size < 4 * 1024 * 1024:
    width = r.randint(20, 79)
    line = b""
    while len(line) < width:
        line += r.choice(words) + b" "
    line = line[:width].rstrip() + b"\r\n"
    out.append(line)
    size += len(line)
data = b"".join(out)[: 4 * 1024 * 1024 - 2] + b"\r\n"
open(sys.argv[1], "wb").write(data)
EOF
fi

# --- xterm ---------------------------------------------------------------------
for flag in +j -j; do
  dir=$work/xterm$flag
  start_host "$dir" --kind ansi
  xterm "$flag" -geometry 80x25 -e socat "TCP:127.0.0.1:$(cat "$dir/port")" STDIO,raw,echo=0 \
    >"$dir/xterm.log" 2>&1 &
  xterm_pid=$!
  pids+=("$xterm_pid")
  wait_file "$dir/times" 240 || fail "xterm $flag: no times ($(cat "$dir/host.log" "$dir/xterm.log"))"
  kill "$xterm_pid" 2>/dev/null
done

# --- davorede.exe under Wine -------------------------------------------------------
timeout 120 wineboot -i >"$work/wineboot.log" 2>&1 || fail "wineboot failed: $(cat "$work/wineboot.log")"
timeout 60 wineserver -w
timeout 30 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
if [ -n "$putty" ]; then
  # A session of its own: the raw protocol to the host, local echo and line
  # editing forced off (1; 0 would force them on, 2 leaves them to the
  # protocol, on for raw), the window kept open when the host closes
  # (CloseOnExit 0: never) and closed without asking.
  dir=$work/putty
  start_host "$dir" --kind ansi
  key='HKCU\Software\SimonTatham\PuTTY\Sessions\bench'
  timeout 30 wine reg add "$key" /v Protocol /t REG_SZ /d raw /f >/dev/null 2>&1
  for v in "LocalEcho 1" "LocalEdit 1" "CloseOnExit 0" "WarnOnClose 0" "TermWidth 80" "TermHeight 25"; do
    set -- $v
    timeout 30 wine reg add "$key" /v "$1" /t REG_DWORD /d "$2" /f >/dev/null 2>&1
  done
  (cd "$work" && exec timeout 300 wine "$putty" -load bench -raw -P "$(cat "$dir/port")" 127.0.0.1 \
     >"$dir/putty.log" 2>&1) &
  putty_pid=$!
  pids+=("$putty_pid")
  wait_file "$dir/times" 240 || fail "PuTTY: no times ($(cat "$dir/host.log"))"
  kill "$putty_pid" 2>/dev/null
  wait "$putty_pid" 2>/dev/null
fi

dir=$work/davorede
start_host "$dir" --kind wyse --modes line,fast --echo
timeout 30 wine reg add 'HKCU\Software\davorede.exe\Tcp' /v Method /t REG_SZ /d socket /f >/dev/null 2>&1
timeout 30 wine reg add 'HKCU\Software\davorede.exe\Tcp' /v Port /t REG_SZ /d "$(cat "$dir/port")" /f >/dev/null 2>&1
(cd "$work" && exec timeout 300 wine "$app" 127.0.0.1 >"$dir/app.log" 2>&1) &
pids+=($!)
wait_file "$dir/times" 240 || fail "davorede: no times ($(cat "$dir/host.log"))"
echo_ms=$(timeout 120 wine "$driver" wait time-echo 100) || fail "davorede: the echo measurement failed"
timeout 20 wine "$driver" close >/dev/null 2>&1

# --- over SSH ---------------------------------------------------------------------
if [ -n "$ssh" ]; then
  # The listing over the plain socket first: what the window itself takes,
  # so that the SSH figure shows what the channel adds.
  cdir=$work/davorede-cat
  start_host "$cdir" --kind wyse --modes line,fast --cat --burst "$work/listing.txt" --echo
  timeout 30 wine reg add 'HKCU\Software\davorede.exe\Tcp' /v Port /t REG_SZ /d "$(cat "$cdir/port")" /f >/dev/null 2>&1
  (cd "$work" && exec timeout 300 wine "$app" 127.0.0.1 >"$cdir/app.log" 2>&1) &
  pids+=($!)
  wait_file "$cdir/times" 240 || fail "davorede: no times for the listing ($(cat "$cdir/host.log"))"
  timeout 20 wine "$driver" close >/dev/null 2>&1

  sdir=$work/ssh
  mkdir -p "$sdir"
  timeout 600 /usr/bin/python3 "$here/ssh_server.py" "$sdir" 540 "$host" "$work/burst.bin" "$work/listing.txt" \
    >"$sdir/server.log" 2>&1 &
  pids+=($!)
  wait_file "$sdir/port" 30 || fail "the SSH server did not start: $(cat "$sdir/server.log")"
  s_port=$(cat "$sdir/port")
  s_user=$(cat "$sdir/user")
  s_password=$(cat "$sdir/password")
  s_home=$(cat "$sdir/home")
  # The commands the test user's shell runs: the burst, then the listing, in
  # the one login; the times land in the user's home.
  hostcmd() {  # hostcmd KIND MODES: the command line
    echo "python3 gui_host.py ssh-burst --tty --kind $1 --burst burst.bin --runs $runs ${2:+--modes $2};" \
      "python3 gui_host.py ssh-cat --tty --cat --kind $1 --burst listing.txt --runs $runs ${2:+--modes $2}"
  }
  if [ -n "$putty" ]; then
    hostcmd ansi "" >"$work/putty-ssh.txt"
    (cd "$work" && exec timeout 300 wine "$putty" -load bench -ssh -P "$s_port" -l "$s_user" -pw "$s_password" \
       -hostkey "$(cat "$sdir/fingerprint")" -t -m putty-ssh.txt 127.0.0.1 >"$sdir/putty.log" 2>&1) &
    putty_pid=$!
    pids+=("$putty_pid")
    wait_file "$s_home/ssh-cat/times" 240 || fail "PuTTY over SSH: no times ($(cat "$sdir/putty.log"))"
    kill "$putty_pid" 2>/dev/null
    wait "$putty_pid" 2>/dev/null
    mv "$s_home/ssh-burst" "$sdir/putty-burst"
    mv "$s_home/ssh-cat" "$sdir/putty-cat"
  fi
  timeout 30 wine reg add 'HKCU\Software\davorede.exe\Tcp' /v Method /t REG_SZ /d ssh /f >/dev/null 2>&1
  timeout 30 wine reg add 'HKCU\Software\davorede.exe\Ssh' /v Port /t REG_SZ /d "$s_port" /f >/dev/null 2>&1
  timeout 30 wine reg add 'HKCU\Software\davorede.exe\Ssh' /v User /t REG_SZ /d "$s_user" /f >/dev/null 2>&1
  (cd "$work" && exec timeout 300 wine "$app" 127.0.0.1 >"$sdir/app.log" 2>&1) &
  pids+=($!)
  timeout 60 wine "$driver" wait 30 dlg "SSH Host Key" dlg-click 1086 dlg-expect-closed \
    dlg "SSH Password" dlg-set-text 1088 "$s_password" dlg-click 1 dlg-expect-closed \
    type "$(hostcmd wyse line,fast)\\r" >"$sdir/driver.log" 2>&1 ||
    fail "davorede over SSH: the login failed ($(cat "$sdir/driver.log"))"
  wait_file "$s_home/ssh-cat/times" 240 || fail "davorede over SSH: no times"
  timeout 20 wine "$driver" close >/dev/null 2>&1
  mv "$s_home/ssh-burst" "$sdir/davorede-burst"
  mv "$s_home/ssh-cat" "$sdir/davorede-cat"
  touch "$sdir/stop"
fi

x_line=$(awk '{ print $2 }' "$work/xterm+j/times" | median)
x_fast=$(awk '{ print $2 }' "$work/xterm-j/times" | median)
d_line=$(awk '$1 == "line" { print $2 }' "$dir/times" | median)
d_fast=$(awk '$1 == "fast" { print $2 }' "$dir/times" | median)
peer_fast=$x_fast
if [ -n "$putty" ]; then
  p_time=$(awk '{ print $2 }' "$work/putty/times" | median)
  peer_fast=$(awk -v a="$x_fast" -v b="$p_time" 'BEGIN { print (a < b ? a : b) }')
fi
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo
echo "2,000-line burst, first byte to the answer after the last block (median of $runs runs):"
printf '| %-26s | %-12s | %-18s |\n' terminal "line by line" "fast / jump scroll"
printf '| %-26s | %9s ms | %15s ms |\n' "davorede.exe under Wine" "$d_line" "$d_fast"
printf '| %-26s | %9s ms | %15s ms |\n' "xterm +j / xterm -j" "$x_line" "$x_fast"
[ -n "$putty" ] && printf '| %-26s | %9s ms | %15s ms |\n' "PuTTY for Windows, Wine" "$p_time" "$p_time"
printf '| %-26s | %12s | %18s |\n' "ratio (goal: at most 1)" "$(ratio "$d_line" "$x_line")" "$(ratio "$d_fast" "$peer_fast")"
echo "(line by line against xterm +j; fast scroll against the faster of xterm -j and PuTTY: $peer_fast ms)"
echo "keystroke echo through a loopback host to the painted cell (median of 100): ${echo_ms} ms"
echo "runs (ms): xterm +j $(tr '\n' ' ' <"$work/xterm+j/times")| xterm -j $(tr '\n' ' ' <"$work/xterm-j/times")|${putty:+ PuTTY $(tr '\n' ' ' <"$work/putty/times")|} davorede $(tr '\n' ' ' <"$dir/times")"

if [ -n "$ssh" ]; then
  mode_median() { awk -v m="$2" '$1 == m { print $2 }' "$1" | median; }
  mibs() { awk -v b="$(stat -c %s "$work/listing.txt")" -v ms="$1" 'BEGIN { printf "%.1f", b / 1048576 / (ms / 1000) }'; }
  s_line=$(mode_median "$sdir/davorede-burst/times" line)
  s_fast=$(mode_median "$sdir/davorede-burst/times" fast)
  c_line=$(mode_median "$sdir/davorede-cat/times" line)
  c_fast=$(mode_median "$sdir/davorede-cat/times" fast)
  echo
  echo "Over SSH to OpenSSH on 127.0.0.1 (median of $runs runs):"
  printf '| %-26s | %-12s | %-18s |\n' "2,000-line burst" "line by line" "fast scroll"
  printf '| %-26s | %9s ms | %15s ms |\n' "davorede.exe, plain socket" "$d_line" "$d_fast"
  printf '| %-26s | %9s ms | %15s ms |\n' "davorede.exe, SSH" "$s_line" "$s_fast"
  [ -n "$putty" ] && p_sburst=$(mode_median "$sdir/putty-burst/times" -) &&
    printf '| %-26s | %9s ms | %15s ms |\n' "PuTTY for Windows, SSH" "$p_sburst" "$p_sburst"
  printf '| %-26s | %12s | %18s |\n' "SSH / socket (goal: <= 1.5)" "$(ratio "$s_line" "$d_line")" "$(ratio "$s_fast" "$d_fast")"
  echo
  printf '| %-26s | %-12s | %-18s |\n' "4 MiB cat through the pty" "line by line" "fast scroll"
  printf '| %-26s | %5s MiB/s | %11s MiB/s |\n' "davorede.exe, plain socket" \
    "$(mibs "$(mode_median "$work/davorede-cat/times" line)")" "$(mibs "$(mode_median "$work/davorede-cat/times" fast)")"
  printf '| %-26s | %5s MiB/s | %11s MiB/s |\n' "davorede.exe, SSH" "$(mibs "$c_line")" "$(mibs "$c_fast")"
  if [ -n "$putty" ]; then
    p_cat=$(mode_median "$sdir/putty-cat/times" -)
    printf '| %-26s | %5s MiB/s | %11s MiB/s |\n' "PuTTY for Windows, SSH" "$(mibs "$p_cat")" "$(mibs "$p_cat")"
  fi
  echo "(MiB/s: the listing's $(stat -c %s "$work/listing.txt") bytes over the time from the command to the answer after them; goal at least 8)"
  echo "runs (ms): davorede socket cat $(tr '\n' ' ' <"$work/davorede-cat/times")| SSH burst $(tr '\n' ' ' <"$sdir/davorede-burst/times")| cat $(tr '\n' ' ' <"$sdir/davorede-cat/times")${putty:+| PuTTY SSH burst $(tr '\n' ' ' <"$sdir/putty-burst/times")| cat $(tr '\n' ' ' <"$sdir/putty-cat/times")}"
fi
