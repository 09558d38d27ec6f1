#!/usr/bin/env bash
# Builds and tests what must never need Qt, the file room and both program cores, in
# build-noqt/ with Qt's CMake packages out of reach. A format that reaches for a widget, or a
# core that links one, fails here.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-noqt -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEZ_WITHOUT_QT=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON >/dev/null
cmake --build build-noqt -j2
ctest --test-dir build-noqt -j2 --output-on-failure --timeout 120 | tail -n 3
# Nothing built here may load a Qt library.
for program in build-noqt/tests/*; do
  [[ -x $program && ! -d $program ]] || continue
  if ldd "$program" | grep -q 'libQt'; then
    echo "$program links Qt" >&2
    exit 1
  fi
done
