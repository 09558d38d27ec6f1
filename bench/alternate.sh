#!/usr/bin/env bash
# Runs the to-do benchmarks of several Release builds in turn, round after round, so that every
# build meets the same moments of a shared machine, and prints for each build and benchmark the
# median over the rounds of each round's median (wall clock, and processor time).
#   bash bench/alternate.sh ROUNDS BUILD_DIR...
# e.g. bash bench/alternate.sh 5 ../before/build-rel build-rel
set -euo pipefail
rounds=$1
shift
export QT_QPA_PLATFORM=offscreen
results=$(mktemp)
trap 'rm -f "$results"' EXIT

# One benchmark program of one build: its median rows as "build benchmark wall cpu unit".
run() {
  local build=$1 program=$2 filter=$3
  shift 3
  [ -x "$build/bench/$program" ] || return 0
  "$build/bench/$program" --benchmark_filter="$filter" --benchmark_format=csv \
    --benchmark_report_aggregates_only=true "$@" 2>/dev/null |
    awk -F, -v build="$build" '$1 ~ /_median"?$/ {
      name = $1; gsub(/"/, "", name); sub(/\/.*/, "", name)
      print build, name, $3, $4, $5 }' >>"$results"
}

for round in $(seq "$rounds"); do
  for build in "$@"; do
    echo "round $round: $build" >&2
    run "$build" bench_tick BM_ReminderTick --benchmark_repetitions=3
    run "$build" bench_todo_database 'BM_LoadEntries|BM_SaveDatabase|BM_SortByPriority'
    run "$build" bench_shared_save BM_DiskReplacesTheFileDurably
  done
done

# The median of the rounds' medians, by build and benchmark, in the order they were run.
awk '{ key = $1 " " $2; if (!(key in n)) order[++keys] = key
       n[key]++; wall[key, n[key]] = $3; cpu[key, n[key]] = $4; unit[key] = $5 }
     function median(values, count,   i, j, t) {
       for (i = 2; i <= count; i++) for (j = i; j > 1 && values[j - 1] > values[j]; j--) {
         t = values[j]; values[j] = values[j - 1]; values[j - 1] = t }
       return count % 2 ? values[(count + 1) / 2] : (values[count / 2] + values[count / 2 + 1]) / 2
     }
     END {
       printf "%-28s %-30s %10s %10s\n", "build", "benchmark", "wall", "cpu"
       for (k = 1; k <= keys; k++) {
         key = order[k]; split(key, part, " ")
         delete w; delete c
         for (i = 1; i <= n[key]; i++) { w[i] = wall[key, i]; c[i] = cpu[key, i] }
         printf "%-28s %-30s %7.2f %-2s %7.2f %-2s\n", part[1], part[2], median(w, n[key]),
                unit[key], median(c, n[key]), unit[key]
       }
     }' "$results"
