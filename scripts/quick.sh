#!/usr/bin/env bash
# The quick loop: builds what a change touched in build/ (the "linux" preset, configured on the
# first run) and runs the tests that take no long run and mount no share (the "quick" test
# preset: every label but slow and share). No root, no packages installed: the first run of
# scripts/build.sh, or the lead's install, has put them there.
#   bash scripts/quick.sh [ctest arguments...]      e.g. -R Todo, or -L unit
# Uses ccache where it is installed.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/CMakeCache.txt ]; then
  if command -v ccache >/dev/null; then
    export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
    export CMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER:-ccache}
  fi
  cmake --preset linux >/dev/null
fi
cmake --build --preset linux
ctest --preset quick "$@"
