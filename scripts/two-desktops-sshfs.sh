#!/usr/bin/env bash
# Two desktops, each with its own sshfs mount of one office folder (sshfs's default options),
# its own home and its own X display, each adding an entry through the real to-do window a few
# seconds after the other (desk two having added one of its own a moment before). Every round
# must end with every entry in the office's data base, once.
#
#   bash scripts/two-desktops-sshfs.sh [build folder] [rounds] [seconds apart] [display] [display]
#   e.g. bash scripts/two-desktops-sshfs.sh build 10 3 :21 :22
# Needs openssh-server, sshfs, xvfb and xdotool; runs as root (it starts its own sshd on the
# loopback address, with keys made for the run).
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
rounds=${2:-10}
apart=${3:-3}
display_one=${4:-:21}
display_two=${5:-:22}
run=$(mktemp -d "${TMPDIR:-/tmp}/kez-two-desktops-XXXXXX")
pids=()
finish() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for m in "$run"/desk1 "$run"/desk2; do fusermount3 -uz "$m" 2>/dev/null || true; done
  [ -f "$run/sshd.pid" ] && kill "$(cat "$run/sshd.pid")" 2>/dev/null || true
  sleep 0.5
  rm -rf "$run"
}
trap finish EXIT

# The server: sshd on the loopback address with keys of its own.
ssh-keygen -q -t ed25519 -N '' -f "$run/host_key"
ssh-keygen -q -t ed25519 -N '' -f "$run/user_key"
cp "$run/user_key.pub" "$run/authorized_keys"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
cat >"$run/sshd_config" <<CONF
Port $port
ListenAddress 127.0.0.1
HostKey $run/host_key
AuthorizedKeysFile $run/authorized_keys
PidFile $run/sshd.pid
StrictModes no
UsePAM no
PasswordAuthentication no
KbdInteractiveAuthentication no
PermitRootLogin prohibit-password
Subsystem sftp internal-sftp
CONF
mkdir -p /run/sshd
/usr/sbin/sshd -f "$run/sshd_config" -E "$run/sshd.log"
sleep 0.5
mount_share() {  # mount point
  mkdir -p "$1"
  sshfs "$(id -un)@127.0.0.1:$run/server" "$1" -p "$port" -o IdentityFile="$run/user_key" \
    -o StrictHostKeyChecking=no -o UserKnownHostsFile=/dev/null -o BatchMode=yes
}

for d in "$display_one" "$display_two"; do
  if ! DISPLAY=$d xdotool getdisplaygeometry >/dev/null 2>&1; then
    Xvfb "$d" -screen 0 1024x768x24 -dpi 96 -nolisten tcp >/dev/null 2>&1 &
    pids+=($!)
  fi
done
sleep 1

# Texts of the entries in a data base: each 1036-byte record after the header keeps its text
# at byte 778, ended by a zero byte.
entries_in() {
  python3 - "$1" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
count = struct.unpack_from('<i', data, 264)[0] if len(data) >= 1036 else 0
for i in range(1, count + 1):
    record = data[i * 1036:(i + 1) * 1036]
    if len(record) < 1036: break
    print(record[778:778 + 255].split(b'\0')[0].decode('cp1252'))
PY
}

kept=0
for round in $(seq 1 "$rounds"); do
  rm -rf "$run/server" "$run/home1" "$run/home2"
  mkdir -p "$run/server/office" "$run/home1" "$run/home2"
  cp "$build"/bin/{todo.ico,toolbar.bmp,weights.ini} "$run/server/office/"
  mount_share "$run/desk1"
  mount_share "$run/desk2"
  desk_pids=()
  for n in 1 2; do
    display=$([ $n = 1 ] && echo "$display_one" || echo "$display_two")
    (cd "$run" && HOME="$run/home$n" XDG_CONFIG_HOME= XDG_DATA_HOME= DISPLAY=$display \
      QT_QPA_PLATFORM=xcb exec "$build/bin/todo" --folder "$run/desk$n/office") \
      >"$run/todo$n.log" 2>&1 &
    desk_pids+=($!)
    pids+=($!)
    # The first start makes the data base; the second desktop starts on it.
    DISPLAY=$display xdotool search --sync --name 'ZaZu' >/dev/null
    sleep 1
  done
  add_entry() {  # display, text: a click in the entry field, all of it chosen, the text, Enter
    local window
    window=$(DISPLAY=$1 xdotool search --name 'ZaZu' | head -1)
    DISPLAY=$1 xdotool mousemove --window "$window" 500 290 click 1 key ctrl+a type "$2"
    DISPLAY=$1 xdotool key Return
  }
  # Desk two has been at work: its own save a few seconds ago (a tick since) is what its mount
  # keeps of the file for the next 20 seconds.
  add_entry "$display_two" "Round $round first from desk two"
  sleep 5
  add_entry "$display_one" "Round $round from desk one"
  sleep "$apart"
  add_entry "$display_two" "Round $round from desk two"
  sleep 2
  if [ "$round" = 1 ]; then
    DISPLAY=$display_two import -window root /tmp/two-desktops-desk2.png 2>/dev/null || true
  fi
  texts=$(entries_in "$run/server/office/todo.dat")
  first=$(grep -c "Round $round first from desk two" <<<"$texts" || true)
  one=$(grep -c "Round $round from desk one" <<<"$texts" || true)
  two=$(grep -c "Round $round from desk two" <<<"$texts" || true)
  echo "round $round: desk one's entry $one time(s), desk two's $first and $two time(s)"
  [ "$first" = 1 ] && [ "$one" = 1 ] && [ "$two" = 1 ] && kept=$((kept + 1))
  for p in "${desk_pids[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
  fusermount3 -uz "$run/desk1"
  fusermount3 -uz "$run/desk2"
done
echo "every entry kept in $kept of $rounds rounds ($apart s apart)"
[ "$kept" = "$rounds" ]
