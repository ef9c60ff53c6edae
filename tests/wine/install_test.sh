#!/usr/bin/env bash
# The first start and the Windows installer, under Wine on the display that
# scripts/with-xvfb gives it:
#
#   scripts/with-xvfb tests/wine/install_test.sh BUILD_DIR MSI
#
# scripts/run from a fresh prefix with no display, and its end when the window
# never appears; then, in a prefix of its own, the package MSI (scripts/package) installed with msiexec /i /qn, the
# installed program started from its folder (and connecting over SSH with
# the libssh.dll installed beside it), a newer package installed over it and
# msiexec /x. Prints one "install: ok NAME" or "install: FAILED NAME"
# line per test and "install: N passed, M failed" at the end; every wait is
# bounded.
set -uo pipefail

build=$(cd "${1:?usage: install_test.sh BUILD_DIR MSI}" && pwd)
msi=$(realpath "${2:?usage: install_test.sh BUILD_DIR MSI}")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
driver=$build/tests/davorede_driver.exe
[ -n "${DISPLAY:-}" ] || { echo "install: no DISPLAY; run under scripts/with-xvfb" >&2; exit 2; }
[ -f "$msi" ] || { echo "install: $msi not found; run scripts/package" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/davorede-install.XXXXXX")
# Wine links a user's Documents to the Unix home when it makes a prefix: the
# test's prefixes are made with homes of their own, so that the program's
# Documents\davorede is made there, not in the tester's home.
mkdir -p "$work/home" "$work/other-home"
export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d"
app_pid=""
cleanup() {
  if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then
    timeout 10 wine "$driver" close >/dev/null 2>&1
    kill "$app_pid" 2>/dev/null
  fi
  # Only these prefixes' Wine processes.
  for p in "$work/run-prefix" "$work/prefix" "$work/other-prefix"; do
    [ -d "$p" ] && WINEPREFIX=$p timeout 20 wineserver -k 2>/dev/null
  done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

passed=0
failed=0
outcome() {  # outcome NAME STATUS
  if [ "$2" -eq 0 ]; then echo "install: ok $1"; passed=$((passed + 1)); else echo "install: FAILED $1"; failed=$((failed + 1)); fi
}
why() { echo "install: $*" >&2; return 1; }

# --- The first run: scripts/run, fresh prefix, no display --------------------
# It makes the prefix, waits for Wine to finish, starts the program on a
# private display, saves the picture and ends; nothing of it stays running
# (the prefix's wineserver -w returns at once).
picture=$root/build/davorede-screen.bmp
rm -f "$picture"
first_run() {
  env -u DISPLAY WINEPREFIX="$work/run-prefix" timeout 300 "$root/scripts/run" </dev/null >"$work/run.log" 2>&1 ||
    { cat "$work/run.log" >&2; why "scripts/run failed"; } || return 1
  [ "$(head -c 2 "$picture" 2>/dev/null)" = BM ] && [ "$(stat -c %s "$picture")" -gt 100000 ] ||
    why "scripts/run wrote no picture of the window to $picture" || return 1
  WINEPREFIX="$work/run-prefix" timeout 20 wineserver -w || why "Wine processes of scripts/run were still running"
}
first_run
outcome "scripts/run from a fresh prefix with no display writes the window's picture and ends" $?
rm -rf "$work/run-prefix"

# --- The package ---------------------------------------------------------------
export WINEPREFIX=$work/prefix
HOME=$work/home "$root/scripts/wine-prefix" --quiet || { echo "install: the Wine prefix could not be set up" >&2; exit 1; }
win_path() { timeout 30 winepath -w "$1" 2>/dev/null; }

# The same run when the window never comes (a program that opens another
# window stands in for davorede.exe): one message, status 1, and the program
# and its Wine processes stopped, not waited for.
no_window() {
  mkdir -p "$work/no-window/tests"
  cp "$WINEPREFIX/drive_c/windows/system32/notepad.exe" "$work/no-window/davorede.exe"
  cp "$driver" "$work/no-window/tests/"
  timeout 120 "$root/scripts/run" --private-display "$work/no-window" "$work/no-window/shot.bmp" \
    </dev/null >"$work/no-window/out.log" 2>&1
  local rc=$?
  [ $rc -eq 1 ] || why "scripts/run ended with status $rc" || return 1
  [ "$(cat "$work/no-window/out.log")" = "run: FAILED: the window of davorede.exe did not appear within 10 s" ] ||
    why "scripts/run said: $(cat "$work/no-window/out.log")" || return 1
  timeout 20 wineserver -w || why "Wine processes of the failed run were still running"
}
no_window
outcome "scripts/run whose window never appears ends with one message and status 1, leaving nothing running" $?
msiexec() { timeout 300 wine msiexec "$@" </dev/null >>"$work/msiexec.log" 2>&1; }
program_dir="$WINEPREFIX/drive_c/Program Files/davorede"
packaged_exes=$(msiinfo export "$msi" File | awk -F'\t' 'NR > 3 { print $3 }' | sort | tr '\n' ' ' | sed 's/ $//')
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
# The entries of the list of installed programs named davorede, one line
# each: "DisplayVersion UninstallString".
installed_entries() {
  timeout 30 wine reg query "$uninstall_key" /s 2>/dev/null | tr -d '\r' | awk '
    /^HKEY_/ { if (name == "davorede") print version, uninstall; name = version = uninstall = ""; next }
    $1 == "DisplayName" { name = $3 }
    $1 == "DisplayVersion" { version = $3 }
    $1 == "UninstallString" { uninstall = $3 " " $4 }
    END { if (name == "davorede") print version, uninstall }'
}
shortcut() { find "$WINEPREFIX/drive_c" -path '*Start Menu/Programs/*' -name davorede.lnk 2>/dev/null | head -n 1; }

packaged_has() {  # packaged_has FILE...: every file is in the package
  local f
  for f in "$@"; do [[ " $packaged_exes " == *" $f "* ]] || return 1; done
}
msiexec /i "$(win_path "$msi")" /qn || cat "$work/msiexec.log" >&2
# The FTP client is in the package when the build has made it; the guide,
# the SSH library and its licence texts always.
{ [ ! -f "$build/ftp.exe" ] || [[ " $packaged_exes " == *" ftp.exe "* ]]; } &&
  [[ " $packaged_exes " == *" user-guide.html "* ]] &&
  packaged_has libssh.dll libssh-LICENSE.txt libssh-source-offer.txt mbedtls-LICENSE.txt &&
  [ -f "$program_dir/davorede.exe" ] && [ "$packaged_exes" = "$(cd "$program_dir" 2>/dev/null && ls -- * | sort | tr '\n' ' ' | sed 's/ $//')" ]
outcome "msiexec /i /qn installs the packaged files ($packaged_exes) in Program Files\\davorede" $?
# The guide is the user's guide in HTML, pictures included, in one file.
grep -q "<title>davorede: the user&#x27;s guide</title>\|<title>davorede: the user's guide</title>" "$program_dir/user-guide.html" &&
  grep -q '<h2>Scroll-back</h2>' "$program_dir/user-guide.html" && grep -q 'src="data:image/png;base64,' "$program_dir/user-guide.html"
outcome "the installed user-guide.html is the user's guide, with its pictures inside" $?

# The shortcut: the installed program, with no working folder of its own
# (one fixed at install time would be the installer's documents for everyone).
link=$(shortcut)
check_shortcut() {
  [ -n "$link" ] || why "no davorede.lnk under the Start menu's Programs" || return 1
  strings -a -el "$link" >"$work/link.txt"
  strings -a "$link" >>"$work/link.txt"
  grep -qxF 'C:\Program Files\davorede\davorede.exe' "$work/link.txt" ||
    why "the shortcut does not start C:\\Program Files\\davorede\\davorede.exe" || return 1
  ! grep -qiE '^C:\\users\\' "$work/link.txt" || why "the shortcut names a user's folder: $(grep -iE '^C:\\users\\' "$work/link.txt")" || return 1
}
check_shortcut
outcome "the Start menu shortcut starts the installed program and names no working folder" $?

installed_entries >"$work/entries"
[ "$(wc -l <"$work/entries")" -eq 1 ] && [ "$(awk '{ print $1 }' "$work/entries")" = 4.0 ] &&
  timeout 30 wine reg query 'HKLM\Software\Classes\Installer\Products' /s 2>/dev/null | tr -d '\r' |
  grep -Eq 'ProductIcon +REG_SZ +C:\\windows\\Installer\\\{[0-9A-F-]+\}\\davorede\.ico'
outcome "the list of installed programs has one davorede 4.0, with the program's icon" $?

# Started in its own folder, as a shortcut without a working folder starts
# it. The first start asks the connection type (answered with Esc: the
# choice shown), then the Connect dialog comes (cancelled); the answer is a
# setting that the uninstall must leave. The program works in the user's own
# Documents\davorede, made at this first use: the trace log it is asked to
# write lands there.
own_folder() { echo "$1/drive_c/users/$(id -un)/Documents/davorede"; }
start_installed() {  # start_installed PREFIX
  local prefix=$1 own
  # Never anything outside the test's folder (Documents may be a link).
  own=$(realpath -m "$(own_folder "$prefix")")
  [[ $own == "$work"/* ]] || why "the Documents of $prefix lie outside the test's folder: $own" || return 1
  rm -rf "$own"
  (cd "$program_dir" && WINEPREFIX=$prefix exec wine 'C:\Program Files\davorede\davorede.exe' </dev/null >"$work/app.log" 2>&1) &
  app_pid=$!
  WINEPREFIX=$prefix timeout 60 wine "$driver" dismiss-esc 'Please select your preferred connection type' wait \
    cancel-start-dialog expect-title 'Velmora - (None)' command 126 dismiss 'NB!!' || return 1
  tr '\0' '\n' <"/proc/$app_pid/cmdline" | head -n 1 | grep -qxF 'C:\Program Files\davorede\davorede.exe' ||
    why "the running program is not the installed one: $(tr '\0' ' ' <"/proc/$app_pid/cmdline")" || return 1
  for _ in $(seq 100); do [ -f "$(own_folder "$prefix")/scope.log" ] && break; sleep 0.05; done
  [ -f "$(own_folder "$prefix")/scope.log" ] || why "no scope.log in $(own_folder "$prefix")" || return 1
  [ ! -e "$program_dir/scope.log" ] || why "the program wrote into its installation folder" || return 1
  WINEPREFIX=$prefix timeout 30 wine "$driver" command 126 dismiss 'Log written to SCOPE.LOG' close || return 1
  for _ in $(seq 200); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$app_pid" 2>/dev/null && { why "the program did not end after its window closed"; return 1; }
  wait "$app_pid"
  app_pid=""
}
start_installed "$WINEPREFIX"
outcome "the installed program started in its folder works in the user's own Documents\\davorede" $?
setting() { timeout 30 wine reg query 'HKCU\Software\davorede.exe\Tcp' /v Method 2>/dev/null | tr -d '\r' | awk '$1 == "Method" { print $3 }'; }
[ "$(setting)" = telnet ]
outcome "the program's first start stores its setting in the user's registry" $?

# The SSH library and its licence texts beside the program are the build's
# and the source tree's own, and the only libssh.dll the prefix holds.
ssh_files_installed() {
  cmp -s "$build/libssh.dll" "$program_dir/libssh.dll" || why "the installed libssh.dll is not the build's" || return 1
  local text
  for text in "$root"/packaging/licenses/*.txt; do
    cmp -s "$text" "$program_dir/$(basename "$text")" || why "$(basename "$text") is not installed as it is" || return 1
  done
  [ "$(find "$WINEPREFIX/drive_c" -iname libssh.dll | wc -l)" -eq 1 ] ||
    why "more than one libssh.dll in the prefix: $(find "$WINEPREFIX/drive_c" -iname libssh.dll)"
}
ssh_files_installed
outcome "libssh.dll and the licence texts ($(cd "$root/packaging/licenses" && echo *.txt)) are installed beside the program" $?

# The installed program loads that DLL and makes an SSH connection with it:
# a private sshd on 127.0.0.1 (a host key of the run's, nobody may log in)
# shows its key, whose fingerprint the program puts in its host key dialog
# once the key exchange is done. Needs root and openssh-server.
installed_ssh() {
  local d=$work/sshd port fp
  mkdir -p "$d" /run/sshd
  ssh-keygen -q -t ed25519 -N '' -C install-test -f "$d/host" || return 1
  fp=$(ssh-keygen -l -E sha256 -f "$d/host.pub" | awk '{ print $2 }')
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  printf 'Port %s\nListenAddress 127.0.0.1\nHostKey %s\nPidFile %s\nUsePAM no\nPasswordAuthentication no\nKbdInteractiveAuthentication no\nPubkeyAuthentication no\nAllowUsers davorede-nobody\n' \
    "$port" "$d/host" "$d/sshd.pid" >"$d/sshd.conf"
  timeout -s KILL 120 /usr/sbin/sshd -D -e -f "$d/sshd.conf" >"$d/sshd.log" 2>&1 &
  local sshd_pid=$!
  for _ in $(seq 100); do
    python3 -c "import socket; socket.create_connection(('127.0.0.1', $port), 0.2).close()" 2>/dev/null && break
    sleep 0.05
  done
  (cd "$program_dir" && exec wine 'C:\Program Files\davorede\davorede.exe' -ssh "127.0.0.1:$port" </dev/null >"$work/app.log" 2>&1) &
  app_pid=$!
  local rc=0
  timeout 60 wine "$driver" wait 30 dlg "SSH Host Key" \
    dlg-expect-prefix 1084 "This is the first connection to 127.0.0.1 port $port. The server shows this ssh-ed25519 key:\\r\\n\\r\\n$fp" \
    dlg-enter dlg-expect-closed close || { rc=1; cat "$d/sshd.log" "$work/app.log" >&2; }
  for _ in $(seq 200); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.05; done
  kill "$app_pid" 2>/dev/null
  wait "$app_pid" 2>/dev/null
  app_pid=""
  kill "$sshd_pid" 2>/dev/null
  wait "$sshd_pid" 2>/dev/null
  return $rc
}
if [ "$(id -u)" -ne 0 ] || [ ! -x /usr/sbin/sshd ]; then
  echo "install: skipped the installed program's SSH connection (it needs root and openssh-server)"
else
  installed_ssh
  outcome "the installed program loads its libssh.dll: an SSH key exchange, the server's key shown in its dialog" $?
fi

# Another user (another Wine prefix, with the package installed there too)
# starting the installed program gets a Documents\davorede of its own.
second_user() {
  local other=$work/other-prefix
  HOME=$work/other-home WINEPREFIX=$other "$root/scripts/wine-prefix" --quiet ||
    why "the second prefix could not be set up" || return 1
  WINEPREFIX=$other timeout 300 wine msiexec /i "$(win_path "$msi")" /qn </dev/null >>"$work/msiexec.log" 2>&1 ||
    why "the package did not install in the second prefix" || return 1
  local first_log
  first_log=$(stat -c %Y "$(own_folder "$WINEPREFIX")/scope.log" 2>/dev/null)
  start_installed_other "$other" || return 1
  [ -f "$(own_folder "$other")/scope.log" ] || why "the second user's folder has no scope.log" || return 1
  [ "$(stat -c %Y "$(own_folder "$WINEPREFIX")/scope.log" 2>/dev/null)" = "$first_log" ] ||
    why "the second user wrote into the first user's folder" || return 1
  WINEPREFIX=$other timeout 20 wineserver -k 2>/dev/null
  return 0
}
start_installed_other() {
  local saved=$program_dir
  program_dir="$1/drive_c/Program Files/davorede"
  start_installed "$1"
  local rc=$?
  program_dir=$saved
  return $rc
}
second_user
outcome "another user starting the installed program gets a Documents\\davorede of its own" $?

# A newer package of the same upgrade code replaces the installed one.
newer_msi=$work/davorede-4.0.1-x64.msi
"$root/scripts/package" --no-build --version 4.0.1 --out "$newer_msi" >"$work/package.log" 2>&1 ||
  cat "$work/package.log" >&2
msiexec /i "$(win_path "$newer_msi")" /qn || cat "$work/msiexec.log" >&2
installed_entries >"$work/entries"
[ "$(wc -l <"$work/entries")" -eq 1 ] && [ "$(awk '{ print $1 }' "$work/entries")" = 4.0.1 ] &&
  [ -f "$program_dir/davorede.exe" ] || { cat "$work/entries" >&2; false; }
outcome "a newer package replaces the installed one: one entry, version 4.0.1, the program in place" $?

msiexec /x "$(win_path "$newer_msi")" /qn || cat "$work/msiexec.log" >&2
installed_entries >"$work/entries"
[ ! -e "$program_dir" ] && [ -z "$(shortcut)" ] && [ ! -s "$work/entries" ]
outcome "msiexec /x removes the installed files, the shortcut and the entry" $?
[ -z "$(find "$WINEPREFIX/drive_c" \( -iname libssh.dll -o -iname 'libssh-*.txt' -o -iname 'mbedtls-*.txt' \) 2>/dev/null)" ]
outcome "... libssh.dll and its licence texts among them: none is left in the prefix" $?
[ "$(setting)" = telnet ]
outcome "the user's settings stay after the uninstall" $?
[ -f "$(own_folder "$WINEPREFIX")/scope.log" ]
outcome "the user's own folder and its files stay after the uninstall" $?

timeout 30 wineserver -w
echo "install: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
