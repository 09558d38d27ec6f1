#!/usr/bin/env bash
# The to-do program through its real window as the office meets it: an X display, a real
# notification daemon (dunst, on a session bus of this script's own) and a clock moved by
# libfaketime. Four runs, each saying what it saw:
#   1. "Snooze 10 minutes", chosen in the alarm's notification while "Clear All"'s question is
#      open, rings the entry again ten minutes later (Escape answers the question);
#   2. an entry due at 08:00, with the program started at 08:30 after a run the evening before,
#      is reported and notified once;
#   3. a half-typed entry survives a line dropped into the message-input file;
#   4. an edit made by "Change selected" is in todo.dat after SIGTERM, and so is a check box.
#
#   bash scripts/todo-end-to-end.sh [build folder] [display]   e.g. build :70
# Needs xvfb, xdotool, dunst, dbus, faketime and imagemagick. Screenshots go to
# /tmp/todo-e2e-<run>-*.png, the notification service's traffic to /tmp/todo-e2e-<run>-bus.log.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
display=${2:-:70}
if [ -z "${KEZ_E2E_OWN_BUS:-}" ]; then
  exec dbus-run-session -- env KEZ_E2E_OWN_BUS=1 bash "$0" "$build" "$display"
fi
export DISPLAY=$display
name=$(basename "$(dirname "$build")")-$(basename "$build")
run=$(mktemp -d /tmp/kez-todo-e2e-XXXXXX)
pids=()
finish() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  cp "$run/todo.log" "/tmp/todo-e2e-$name-todo.log" 2>/dev/null || true
  sleep 0.5
  rm -rf "$run"
}
trap finish EXIT

if ! xdotool getdisplaygeometry >/dev/null 2>&1; then
  Xvfb "$display" -screen 0 1024x768x24 -dpi 96 -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  sleep 1
fi

# The daemon shows its bubbles at the bottom right, clear of the to-do window; its menu of a
# notification's answers is answered by a stand-in for the person, who picks the line named in
# $run/choice.
cat >"$run/pick.sh" <<PICK
#!/bin/bash
tee -a "$run/menu.txt" | grep -m1 -F "\$(cat "$run/choice")"
PICK
chmod +x "$run/pick.sh"
cat >"$run/dunstrc" <<CONF
[global]
    origin = bottom-right
    offset = 10x10
    dmenu = $run/pick.sh
CONF
dunst -conf "$run/dunstrc" >"$run/dunst.log" 2>&1 &
pids+=($!)
bus_log=/tmp/todo-e2e-$name-bus.log
stdbuf -oL dbus-monitor "interface='org.freedesktop.Notifications'" >"$bus_log" 2>&1 &
pids+=($!)
sleep 1

# The clock: libfaketime reads an offset from this file at every look, so a run can set the
# day and time and later move them on. Timers keep the machine's own steady clock.
clock_file=$run/clock
set_clock() {  # "2026-03-10 09:29:50"
  local offset=$(($(date -d "$1" +%s) - $(date +%s)))
  [ "$offset" -ge 0 ] && offset="+$offset"
  echo "$offset" >"$clock_file"
}
todo_pid=
start_todo() {  # office folder, home
  (cd "$1" && HOME="$2" XDG_CONFIG_HOME= XDG_DATA_HOME= QT_QPA_PLATFORM=xcb \
    LD_PRELOAD=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1 \
    FAKETIME_TIMESTAMP_FILE="$clock_file" FAKETIME_NO_CACHE=1 FAKETIME_DONT_FAKE_MONOTONIC=1 \
    exec "$build/bin/todo" --folder "$1") >>"$run/todo.log" 2>&1 &
  todo_pid=$!
  pids+=($todo_pid)
  xdotool search --sync --name 'ZaZu' >/dev/null
  sleep 2
}
stop_todo() {
  kill "$todo_pid" 2>/dev/null || true
  wait "$todo_pid" 2>/dev/null || true
}
# A to-do data base: "text|priority|date|time" ... (made 01-03-2026, inactive).
make_database() {
  python3 - "$@" <<'PY'
import struct, sys
def record(text, priority, date, time):
    r = bytearray(1036)
    def put(at, s):
        b = s.encode('cp1252'); r[at:at + len(b)] = b
    put(0, time); struct.pack_into('<i', r, 256, 6); struct.pack_into('<i', r, 260, int(priority))
    put(268, date); put(523, '01-03-2026'); put(778, text)
    return bytes(r)
head = bytearray(1036); struct.pack_into('<i', head, 264, len(sys.argv) - 2)
rows = [record(*e.split('|')) for e in sys.argv[2:]]
open(sys.argv[1], 'wb').write(bytes(head) + b''.join(rows))
PY
}
entries_in() {  # data base: one line per entry, "priority date time text"
  python3 - "$1" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
count = struct.unpack_from('<i', data, 264)[0] if len(data) >= 1036 else 0
for i in range(1, count + 1):
    r = data[i * 1036:(i + 1) * 1036]
    field = lambda at: r[at:at + 255].split(b'\0')[0].decode('cp1252')
    print(struct.unpack_from('<i', r, 260)[0], field(268), field(0), field(778))
PY
}
new_office() {  # name: an office folder and a home of its own
  mkdir -p "$run/$1/office" "$run/$1/home"
  cp "$build"/bin/{todo.ico,toolbar.bmp,weights.ini} "$run/$1/office/"
}
notified() {  # how often the bus carried a notification with this text
  python3 - "$bus_log" "$1" <<'PY'
import sys
text = open(sys.argv[1], errors='replace').read().split('member=Notify')[1:]
print(sum(1 for call in text if ('string "%s"' % sys.argv[2]) in call.split('array [')[0]))
PY
}
shot() { import -window root "/tmp/todo-e2e-$name-$1.png"; }
# Places in the main dialog (it stands at 0, 0 on a display without a window manager).
click_at() { xdotool mousemove "$1" "$2" click 1; sleep 0.3; }
ENTRY_FIELD="500 290"; CHANGE_SELECTED="427 312"; DECREASE="20 315"; MESSAGE_FILE_BOX="492 314"
FIRST_TEXT_ROW="400 32"; CLEAR_ALL="788 83"; FINNISHED="788 32"

echo "== $build"

echo "-- 1. Snooze answered while Clear All's question is open"
new_office one
make_database "$run/one/office/todo.dat" "Ring Bob|1|10-03-2026|09:30" "Pay VAT|2|10-03-2026|11:00"
set_clock "2026-03-10 09:29:50"
start_todo "$run/one/office" "$run/one/home"
for _ in $(seq 30); do [ "$(notified 'Ring Bob')" -ge 1 ] && break; sleep 1; done
echo "notifications of Ring Bob at 09:30: $(notified 'Ring Bob')"
python3 - "$bus_log" <<'PY'
import re, sys
call = open(sys.argv[1], errors='replace').read().split('member=Notify')[1]
call = call.split('member=')[0]
found = re.findall(r'string "(\w+)"\s+variant\s+(\w+ \w+)', call)
print('   hints:', ' '.join(found[0]) if found else 'none', '/ expire timeout:',
      re.findall(r'int32 (-?\d+)', call)[-1])
PY
click_at $CLEAR_ALL
shot 1-question
echo "Snooze" >"$run/choice"
dunstctl context
answered=$(($(date +%s) + $(cat "$clock_file")))  # the clock the program reads at the answer
sleep 1
echo "menu offered by dunst: $(tr '\n' '|' <"$run/menu.txt" 2>/dev/null)"
grep -A3 "member=ActionInvoked" "$bus_log" | grep string | sed 's/^ */   answer sent by dunst: /' | head -1
xdotool key Escape
sleep 1
echo "entries after Escape on the question: $(entries_in "$run/one/office/todo.dat" | wc -l)"
# Ten minutes after the answer, less a few seconds; then up to half a minute for the ring.
set_clock "$(date -d "@$((answered + 600 - 6))" '+%F %T')"
sleep 3
echo "notifications of Ring Bob 3 s before the snooze is up: $(notified 'Ring Bob')"
for _ in $(seq 30); do [ "$(notified 'Ring Bob')" -ge 2 ] && break; sleep 1; done
echo "notifications of Ring Bob once the snooze is up: $(notified 'Ring Bob')"
shot 1-rings-again
stop_todo
echo "notifications withdrawn as the program ended: $(grep -c 'member=CloseNotification' "$bus_log" || true)"

echo "-- 2. Started at 08:30 after a run the evening before"
new_office two
make_database "$run/two/office/todo.dat" "Order cable|1|09-03-2026|19:00" \
  "Ring Bob|2|10-03-2026|08:00" "Lunch|3|10-03-2026|12:00"
set_clock "2026-03-09 17:59:55"
start_todo "$run/two/office" "$run/two/home"
sleep 8
click_at $FINNISHED
sleep 2
kill -0 "$todo_pid" 2>/dev/null && echo "still running after Finnished" || echo "ended by Finnished"
set_clock "2026-03-10 08:30:00"
start_todo "$run/two/office" "$run/two/home"
sleep 4
shot 2-started
echo "missed notifications: $(grep -c 'Missed while away' "$bus_log" || true)"
grep -h 'Missed while away' "$bus_log" | sed 's/^ */   /' || true
sleep 10
shot 2-later
echo "missed notifications 10 s later: $(grep -c 'Missed while away' "$bus_log" || true)"
stop_todo

echo "-- 3. A line dropped while an entry is half typed"
new_office three
make_database "$run/three/office/todo.dat" "Ring Bob|1|12-03-2026|10:00"
printf '\r\n\r\n 0\r\n 0\r\n%s\r\n 0  0 ToDo: \r\nyes\r\nno\r\n\r\nno\r\n%s\r\n' \
  "$run/three/office/todo.dat" "$run/three/office/question.txt" >"$run/three/office/todo.ini"
set_clock "2026-03-10 09:41:00"
start_todo "$run/three/office" "$run/three/home"
click_at $ENTRY_FIELD
xdotool key ctrl+a type "Survey at Elm R"
printf 'Is the Clark job paid?\r\n' >"$run/three/office/question.txt"
sleep 5
shot 3-half-typed
xdotool type "oad"
xdotool key Return
sleep 1
echo "entries in todo.dat:"
entries_in "$run/three/office/todo.dat" | sed 's/^/   /'
stop_todo

echo "-- 4. Change selected, then SIGTERM"
new_office four
make_database "$run/four/office/todo.dat" "Ring Bob|1|12-03-2026|10:00" "Pay VAT|2|12-03-2026|11:00"
set_clock "2026-03-10 09:41:00"
start_todo "$run/four/office" "$run/four/home"
click_at $FIRST_TEXT_ROW
click_at $ENTRY_FIELD
xdotool key ctrl+a type "Ring Bob about the roof"
click_at $CHANGE_SELECTED
click_at $DECREASE
click_at $MESSAGE_FILE_BOX
shot 4-before-sigterm
kill -TERM "$todo_pid"
sleep 2
kill -0 "$todo_pid" 2>/dev/null && echo "still running after SIGTERM" || echo "ended by SIGTERM"
echo "entries in todo.dat:"
entries_in "$run/four/office/todo.dat" | sed 's/^/   /'
echo "'Create message file' in this person's todo.ini: $(sed -n 7p "$run/four/home/.config/kez-office/todo.ini" | tr -d '\r')"
