#!/usr/bin/env bash
# Builds, then runs every test headlessly: the Linux build, then the Windows build under wine.
# Each ends with ctest's summary line, the Windows one last.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
# The file room and both program cores need no Qt.
bash scripts/check-without-qt.sh
# The Debian package, its menu entries and metainfo, checked as Debian's packagers check them.
bash scripts/check-package.sh
export QT_QPA_PLATFORM=offscreen
failed=0
ctest --test-dir build -j2 --output-on-failure --timeout 120 || failed=1
# Every fuzz target built with clang (which builds the readers' libraries too) and run a few
# seconds on its corpus, so that neither rots unseen.
bash scripts/fuzz.sh 5 || failed=1
# The same source built for Windows and tested under wine, whatever the Linux tests said.
bash scripts/test-windows.sh || failed=1
exit $failed
