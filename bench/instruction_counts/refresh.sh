#!/usr/bin/env bash
# Records the instruction counts of this toolchain (compiler and Qt) in figures.txt: after an
# upgrade of either, or with a change that makes a counted path cheaper. Builds the probe in the
# given build folder (the test command's, RelWithDebInfo) first.
#   bash bench/instruction_counts/refresh.sh [build folder]      (default build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
cmake --build "$build" -j2 --target count_probe
toolchain=$(cat "$build/bench/toolchain.txt")
bash "$here/check.sh" "$build/bench/count_probe" "$here/figures.txt" "$toolchain" --record
