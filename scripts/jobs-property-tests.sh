#!/usr/bin/env bash
# The job manager's property tests of a person's sequences of actions, run longer than the test
# command runs them: more sequences, longer ones, a new seed each time (printed at the start; a
# failure also prints how to run it again).
#
#   bash scripts/jobs-property-tests.sh [build folder] [sequences] [steps at most]
#   e.g. bash scripts/jobs-property-tests.sh build 2000 60
#   RC_PARAMS="seed=1234 max_success=200 max_size=30" bash scripts/jobs-property-tests.sh  # again
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
sequences=${2:-2000}
steps=${3:-60}
export QT_QPA_PLATFORM=offscreen
export RC_PARAMS="${RC_PARAMS:-max_success=$sequences max_size=$steps}"
echo "== jobs_sequence_tests (RC_PARAMS=\"$RC_PARAMS\")"
exec "$build"/tests/jobs_sequence_tests
