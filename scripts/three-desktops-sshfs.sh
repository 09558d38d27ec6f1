#!/usr/bin/env bash
# The office at work: three desktops, each with its own sshfs mount of one office share (sshfs's
# default options), its own home, its own clock (libfaketime: one desktop 7 minutes fast, one 5
# minutes slow) and its own X display, each with a person typing entries into the real to-do
# window at a person's pace (a click in the entry field, the text typed key by key, Enter, a
# pause) for five minutes. In the middle, desk two's mount goes away for 40 seconds while its
# person types straight on. Then every entry typed must be in the office's data base once, none
# garbled or written over; the figures are printed. Last, the three programs are ended together
# (SIGTERM, as at shutdown): each must end within seconds, without a box, and say nothing false.
#
#   bash scripts/three-desktops-sshfs.sh [build folder] [seconds of typing] [seconds away]
#   e.g. bash scripts/three-desktops-sshfs.sh build 300 40
# Needs openssh-server, sshfs, faketime, xvfb, xdotool and imagemagick; runs as root (it starts
# its own sshd on the loopback address, with keys made for the run). Screenshots of the three
# screens go to /tmp/three-desktops-desk<n>.png, the programs' own logs to
# /tmp/three-desktops-todo<n>.log.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
duration=${2:-300}
away=${3:-40}
run=$(mktemp -d "${TMPDIR:-/tmp}/kez-three-desktops-XXXXXX")
pids=()
finish() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for n in 1 2 3; do fusermount3 -uz "$run/desk$n" 2>/dev/null || true; done
  [ -f "$run/sshd.pid" ] && kill "$(cat "$run/sshd.pid")" 2>/dev/null || true
  for n in 1 2 3; do cp "$run/todo$n.log" "/tmp/three-desktops-todo$n.log" 2>/dev/null || true; done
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

mkdir -p "$run/server/office"
cp "$build"/bin/{todo.ico,toolbar.bmp,weights.ini} "$run/server/office/"
clock=("" "+0m" "+7m" "-5m")
display=()
for n in 1 2 3; do
  mkdir -p "$run/home$n"
  mount_share "$run/desk$n"
  # A display of its own: the first free one.
  mkfifo "$run/display$n"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp 3>"$run/display$n" \
    >/dev/null 2>&1 &
  pids+=($!)
  read -r -t 10 number <"$run/display$n" || { echo "no display for desk $n"; exit 1; }
  display[$n]=":$number"
done

start_desk() {  # n
  local n=$1
  (cd "$run/home$n" && HOME="$run/home$n" XDG_CONFIG_HOME= XDG_DATA_HOME= DISPLAY=${display[$n]} \
    QT_QPA_PLATFORM=xcb LD_PRELOAD=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1 \
    FAKETIME="${clock[$n]}" FAKETIME_DONT_FAKE_MONOTONIC=1 \
    exec "$build/bin/todo" --folder "$run/desk$n/office") >"$run/todo$n.log" 2>&1 &
  desk_pid[$n]=$!
  pids+=($!)
  DISPLAY=${display[$n]} xdotool search --sync --name 'ZaZu' >/dev/null
}
desk_pid=()
# The first start makes the data base; the others start on it.
for n in 1 2 3; do
  start_desk "$n"
  sleep 1
done

# A person at desk n: a click in the entry field, all of it chosen, the text typed at about ten
# keys a second, Enter, then a pause of two to five seconds; straight on, whatever the share does.
type_entries() {  # n
  local n=$1 i=0 window text
  local end=$((SECONDS + duration))
  local -a what=("ring the roofer about slates" "order rails and clamps" "invoice Clark for the survey"
                 "send the Baker quote" "book the scaffold at Elm Road")
  while [ "$SECONDS" -lt "$end" ]; do
    i=$((i + 1))
    text=$(printf 'Desk%d no %03d %s' "$n" "$i" "${what[$((i % 5))]}")
    window=$(DISPLAY=${display[$n]} xdotool search --name 'ZaZu' | head -1)
    DISPLAY=${display[$n]} xdotool mousemove --window "$window" 500 290 click 1 key ctrl+a
    DISPLAY=${display[$n]} xdotool type --delay 90 "$text"
    DISPLAY=${display[$n]} xdotool key Return
    echo "$text" >>"$run/typed$n"
    sleep $((2 + RANDOM % 4))
  done
}
started=$SECONDS
for n in 1 2 3; do
  type_entries "$n" &
  typing[$n]=$!
  pids+=($!)
done

# In the middle, desk two's share goes away and comes back.
sleep $(((duration - away) / 2))
echo "desk two's share goes away at $((SECONDS - started)) s"
fusermount3 -uz "$run/desk2"
sleep 2
DISPLAY=${display[2]} import -window root /tmp/three-desktops-desk2-away.png 2>/dev/null || true
sleep $((away - 2))
mount_share "$run/desk2"
echo "desk two's share is back at $((SECONDS - started)) s"
for n in 1 2 3; do wait "${typing[$n]}"; done
echo "typing ended at $((SECONDS - started)) s; the ticks save what is left"
sleep 12
for n in 1 2 3; do
  DISPLAY=${display[$n]} import -window root "/tmp/three-desktops-desk$n.png" 2>/dev/null || true
done

# The entries of a data base: each 1036-byte record after the header keeps its text at byte
# 778, ended by a zero byte.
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
count_figures() {  # what the data base holds against what was typed
  entries_in "$run/server/office/todo.dat" >"$run/found"
  cat "$run"/typed1 "$run"/typed2 "$run"/typed3 >"$run/typed"
  python3 - "$run/typed" "$run/found" <<'PY'
import collections, sys
typed = open(sys.argv[1], encoding='cp1252').read().splitlines()
found = collections.Counter(open(sys.argv[2], encoding='cp1252').read().splitlines())
once = sum(1 for t in typed if found[t] == 1)
lost = [t for t in typed if found[t] == 0]
doubled = [t for t in typed if found[t] > 1]
garbled = [f for f in found if f not in set(typed)]
print(f"typed {len(typed)}, found {sum(found.values())}, once {once}, lost {len(lost)}, "
      f"garbled {len(garbled)}, doubled {len(doubled)}")
for t in lost: print("  lost:", t)
for t in doubled: print("  doubled:", t)
for f in garbled: print("  garbled or written over:", f)
sys.exit(0 if once == len(typed) and not garbled and sum(found.values()) == len(typed) else 1)
PY
}
result=0
count_figures || result=1

# Shutdown: the three programs told to end at once.
for n in 1 2 3; do kill -TERM "${desk_pid[$n]}"; done
ended_all=1
for n in 1 2 3; do
  for _ in $(seq 1 100); do kill -0 "${desk_pid[$n]}" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "${desk_pid[$n]}" 2>/dev/null; then
    echo "desk $n did not end within ten seconds of SIGTERM"
    DISPLAY=${display[$n]} import -window root "/tmp/three-desktops-desk$n-end.png" 2>/dev/null || true
    ended_all=0
  else
    echo "desk $n ended within ten seconds of SIGTERM"
  fi
done
[ "$ended_all" = 1 ] || result=1
if grep -h "does not let this user write there\|could not be saved" "$run"/todo?.log; then
  echo "(said by the programs as they ended)"
fi
if grep -qh "does not let this user write there" "$run"/todo?.log; then result=1; fi
echo "after the shutdown:"
count_figures || result=1
exit $result
