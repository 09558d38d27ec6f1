#!/usr/bin/env bash
# The long stress runs of several desktops on one to-do data base, for the figures in
# docs/performance.md: on this machine's disk with clocks minutes apart, and over sshfs with every
# desktop its own mount, home, host name and clock and one mount dropped for a while, with sshfs's
# default options and with the options given. Prints one "[ stress ]" line per run.
#
#   bash scripts/stress-share.sh [build folder] [processes] [operations] [sshfs options]
#   e.g. bash scripts/stress-share.sh build 5 2000
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
processes=${2:-5}
operations=${3:-2000}
options=${4:-}
tests="$build/tests/sharing_stress_tests"
run() {  # what, then the environment of the run
  local what=$1
  shift
  echo "== $what: $*"
  env "$@" KEZ_STRESS_PROCESSES="$processes" KEZ_STRESS_OPERATIONS="$operations" "$tests" \
    --gtest_filter="SharingStress.$what" 2>&1 | grep -E '^\[ stress \]|FAILED  \]|Failure' | head -5
}
run 'EveryEntry*' KEZ_STRESS_CLOCKS=-300,180,0
run 'OverSshfs*' KEZ_STRESS_CLOCKS=-300,180,0 KEZ_STRESS_DROP=5:10
[ -z "$options" ] || run 'OverSshfs*' KEZ_STRESS_CLOCKS=-300,180,0 KEZ_STRESS_DROP=5:10 \
  KEZ_STRESS_SSHFS_OPTIONS="$options"
