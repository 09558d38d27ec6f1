#!/usr/bin/env bash
# Checks that the file room and both program cores never need Qt, without building them twice:
# build-noqt/ is configured with Qt's CMake packages out of reach (a core whose build asks for
# Qt fails there), and the programs that configuration would build (the cores' test programs
# and the replays of their formats' corpora) are looked at in build/, where scripts/build.sh
# built them with the same flags: none may load a Qt library. Their sources are compiled there
# without Qt's headers on the include path, so a format that reaches for a widget does not
# compile, and the test command runs their tests with the rest.
#   bash scripts/check-without-qt.sh [build folder]      (default build)
# To build and test without Qt alone, the presets do it:
#   cmake --preset noqt && cmake --build --preset noqt && ctest --preset noqt
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake -S . -B build-noqt -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEZ_WITHOUT_QT=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON >/dev/null
# The executables of the build without Qt, by target name.
mapfile -t programs < <(cmake --build build-noqt --target help | sed -n 's/^\.\.\. //p' |
  while read -r target _; do [ -x "$build/tests/$target" ] && echo "$target"; done)
if [ ${#programs[@]} -eq 0 ]; then
  echo "none of the programs of the build without Qt is in $build/tests: build it first" >&2
  exit 1
fi
for program in "${programs[@]}"; do
  if ldd "$build/tests/$program" | grep -q 'libQt'; then
    echo "$program links Qt" >&2
    exit 1
  fi
done
echo "without Qt: ${#programs[@]} programs, none loads Qt"
