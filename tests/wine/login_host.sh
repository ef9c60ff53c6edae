#!/usr/bin/env bash
# A real Unix host on 127.0.0.1 for the profile checks: inetutils-telnetd,
# started per connection by socat, runs the system's own /bin/login, and a
# test user (dvtest, password "secret", bash, a home in WORK_DIR) logs in.
#
#   login_host.sh WORK_DIR
#
# The user exists only for this host: it runs in a mount namespace of its
# own (unshare, as root), where copies of /etc/passwd, /etc/shadow and
# /etc/group that add the user are mounted over the system's; the machine's
# own files are never changed, and its login records go to a private /var/log.
# The port is written to WORK_DIR/port once the host listens, the server's
# process id to WORK_DIR/server.pid; it ends by itself after 150 s.
set -euo pipefail
work=${1:?usage: login_host.sh WORK_DIR}
mkdir -p "$work/home"
if [ "${LOGIN_HOST_INSIDE:-}" != 1 ]; then
  export LOGIN_HOST_INSIDE=1
  exec unshare --mount --propagation private "$0" "$work"
fi
uid=54321
cp /etc/passwd "$work/passwd"
cp /etc/shadow "$work/shadow"
cp /etc/group "$work/group"
echo "dvtest:x:$uid:$uid:davorede test:$work/home:/bin/bash" >>"$work/passwd"
echo "dvtest:$(openssl passwd -6 -salt davoredetest secret):19000:0:99999:7:::" >>"$work/shadow"
echo "dvtest:x:$uid:" >>"$work/group"
chmod 640 "$work/shadow"
chown -R "$uid:$uid" "$work/home"
mount --bind "$work/passwd" /etc/passwd
mount --bind "$work/shadow" /etc/shadow
mount --bind "$work/group" /etc/group
# The login records (lastlog, wtmp) of the test user stay out of the system's logs.
mount -t tmpfs tmpfs /var/log
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
timeout 150 socat "TCP-LISTEN:$port,bind=127.0.0.1,reuseaddr,fork" EXEC:"/usr/sbin/telnetd -h",nofork &
server=$!
echo "$server" >"$work/server.pid"
for _ in $(seq 100); do
  if python3 -c "import socket; socket.create_connection(('127.0.0.1', $port), 0.2).close()" 2>/dev/null; then
    break
  fi
  sleep 0.05
done
echo "$port" >"$work/port"
wait "$server"
