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
# row is left out.
set -uo pipefail

build=$(cd "${1:?usage: gui_bench.sh BUILD_DIR RUNS [PUTTY_EXE]}" && pwd)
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
