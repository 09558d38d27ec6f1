#!/usr/bin/env bash
# Start-up time of both Windows programs under wine beside a bare Win32 window of the same size,
# on an X display in wine's virtual desktop, in one run:
#   bash bench/startup/startup-windows.sh DISPLAY [BUILD_DIR] [RUNS]
# BUILD_DIR is the Windows build (build-windows/, made by scripts/test-windows.sh, whose wine
# prefix is used). Runs the bare window and each program alternately, RUNS times each (10 by
# default), times the start to the first shown window with the program waiting for input, and
# the processor time the program's process used by then as the kernel counts it (to the
# microsecond, by process_tree_cpu.py; wine's own count goes in steps of 10 ms), and prints
# medians and the ratios to the bare window, and each .exe's size.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
display=${1:?an X display such as :90}
build=$(cd "${2:-$here/../../build-windows}" && pwd)
runs=${3:-10}
export DISPLAY=$display WINEPREFIX=$build/wineprefix WINEDEBUG=-all
wine=/usr/lib/wine/wine64
bin=$build/bin
for needed in "$build/bench/startup_probe.exe" "$build/bench/bare_window.exe" "$bin/jobs.exe" \
  "$bin/todo.exe"; do
  [ -e "$needed" ] || { echo "missing $needed: build $build first" >&2; exit 1; }
done
cp "$build/bench/startup_probe.exe" "$build/bench/bare_window.exe" "$bin/"

# The windows as the programs open them: the job manager's main frame, the to-do main dialog.
declare -A size=([jobs]="1010 706" [todo]="833 340")
results=$(mktemp -d)
trap 'rm -rf "$results"; rm -f "$bin/startup_probe.exe" "$bin/bare_window.exe"' EXIT

measure() {  # name, program and its arguments: appends "ms cpu-ms helpers-ms" to its results
  local name=$1
  shift
  local line
  line=$(cd "$bin" && python3 "$here/process_tree_cpu.py" "$wine" startup_probe.exe "$@")
  [ "$line" != timeout ] || { echo "$name: no window within 60 s" >&2; exit 1; }
  echo "$line" >>"$results/$name"
}

# One start first, so that wine's own services and the disk cache are warm for every run.
measure warm-up bare_window.exe 100 100
for ((run = 1; run <= runs; run++)); do
  for program in jobs todo; do
    # shellcheck disable=SC2086
    measure "bare-$program" bare_window.exe ${size[$program]}
    measure "$program" "$program.exe"
  done
done

source "$here/medians.sh"

echo "wine on $display, $runs runs each, medians; processor time of the program's own process"
printf '%-6s %10s %10s %6s %10s %10s %6s\n' program start-up bare ratio cpu bare ratio
for program in jobs todo; do
  columns=()
  for column in 1 2; do
    columns+=("$(median "$results/$program" $column)" "$(median "$results/bare-$program" $column)")
  done
  awk -v p="$program" -v values="${columns[*]}" 'BEGIN {
    split(values, v, " ")
    printf "%-6s %7.1f ms %7.1f ms %6.2f %7.1f ms %7.1f ms %6.2f\n",
      p, v[1], v[2], v[1] / v[2], v[3], v[4], (v[4] > 0 ? v[3] / v[4] : 0) }'
done
echo "wine's helpers started along (explorer.exe checking the desktop), processor time:" \
  "$(median "$results/jobs" 3) ms beside jobs.exe, $(median "$results/bare-jobs" 3) ms beside" \
  "its bare window"
for program in jobs todo; do
  stripped=$(mktemp)
  x86_64-w64-mingw32-strip -o "$stripped" "$bin/$program.exe"
  echo "$program.exe: $(stat -c %s "$bin/$program.exe") bytes as built," \
    "$(stat -c %s "$stripped") bytes stripped"
  rm -f "$stripped"
done
