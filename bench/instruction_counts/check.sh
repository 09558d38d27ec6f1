#!/usr/bin/env bash
# Counts the instructions of the to-do tick and sort (count_probe.cpp) under callgrind and holds
# them against the figures kept beside this script for the same toolchain (compiler and Qt): a
# count more than a fifth over its figure fails. Instructions, not time: the count of the same
# code is the same on a busy machine, but another compiler or Qt makes other code, so figures
# are only compared with counts of the toolchain that measured them. With no figures for this
# toolchain the check says so and is skipped (exit 77); refresh.sh records them.
#   bash check.sh BUILD/bench/count_probe figures.txt TOOLCHAIN           checks
#   bash check.sh BUILD/bench/count_probe figures.txt TOOLCHAIN --record  records the counts
set -euo pipefail
probe=$1
figures=$2
toolchain=$3
record=${4:-}
# How many ticks count_probe counts in one go; the figure is per tick.
ticks=3
# The exit status ctest takes for a skipped test (SKIP_RETURN_CODE).
skipped=77

figure() {
  awk -v toolchain="$toolchain" -v name="$1" '$1 == toolchain && $2 == name { print $3 }' \
    "$figures"
}
if [ -z "$record" ] && [ -z "$(figure tick)" ]; then
  echo "no instruction figures for $toolchain in $(basename "$figures"):" \
    "bash bench/instruction_counts/refresh.sh records them; skipped"
  exit $skipped
fi

if ! command -v valgrind >/dev/null; then
  echo "valgrind is missing: bash scripts/install-deps.sh installs it" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Counted only inside `counted`, which the probe calls for the ticks and then for the sort; the
# count is written out each time it is left, so the first file holds the ticks and the second
# the sort. Other threads (the toolkit's font reading) are kept apart: only the main thread's
# files are read.
valgrind --tool=callgrind --separate-threads=yes --collect-atstart=no \
  --toggle-collect=counted --dump-after=counted \
  --callgrind-out-file="$work/counts" "$probe" >"$work/probe.log" 2>&1 || {
  cat "$work/probe.log" >&2
  echo "count_probe failed" >&2
  exit 1
}

counted() {  # the instructions in one dump of the main thread
  sed -n 's/^summary: *\([0-9]*\).*/\1/p' "$work/counts.$1-01"
}

tick=$(( $(counted 1) / ticks ))
sort=$(counted 2)

if [ -n "$record" ]; then
  # This toolchain's lines are replaced; the other toolchains' and the comments stay.
  awk -v toolchain="$toolchain" '$1 != toolchain' "$figures" >"$work/figures"
  printf '%s tick %d\n%s sort %d\n' "$toolchain" "$tick" "$toolchain" "$sort" >>"$work/figures"
  cp "$work/figures" "$figures"
  printf '%s: tick %d, sort %d instructions recorded in %s\n' "$toolchain" "$tick" "$sort" \
    "$figures"
  exit 0
fi

failed=0
for name in tick sort; do
  count=${!name}
  kept=$(figure "$name")
  limit=$(( kept + kept / 5 ))
  verdict=ok
  if [ "$count" -gt "$limit" ]; then
    verdict="FAILED: more than a fifth over the figure"
    failed=1
  elif [ "$count" -lt $(( kept * 4 / 5 )) ]; then
    verdict="ok, well under the figure: lower it (bash bench/instruction_counts/refresh.sh)"
  fi
  printf '%s, %s: %d instructions, figure %d, limit %d: %s\n' "$toolchain" "$name" "$count" \
    "$kept" "$limit" "$verdict"
done
exit $failed
