#!/usr/bin/env bash
# The Windows build and its tests, from the same source: cross-built with MinGW-w64 into
# build-windows/ and run under wine in a prefix of that folder's own. Builds what the Windows
# build holds (KEZ_WINDOW_BACKEND picks it: today the file room, both cores, their tests and the
# replays of the fuzz corpora), makes the setup program from it and tries that too
# (scripts/test-windows-package.sh). Ends with ctest's summary and the setup program's result.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh windows

root=$PWD
build=$root/build-windows
toolchain=$root/cmake/mingw-w64-x86_64.cmake
googletest=$build/googletest
export WINEPREFIX=$build/wineprefix WINEDEBUG=-all
wine=/usr/lib/wine/wine64
mkdir -p "$build"
# How long each part took, for the CI log; ctest times its own part.
step_started=$SECONDS
took() {
  echo "Windows build: $1 took $((SECONDS - step_started)) s"
  step_started=$SECONDS
}

# GoogleTest from Debian's sources, built once for this compiler and installed into the build
# folder, where the toolchain's package root finds it.
if [ ! -f "$googletest/installed/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$googletest/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$googletest/installed" >/dev/null
  cmake --build "$googletest/build" -j2
  cmake --install "$googletest/build" >/dev/null
  took "GoogleTest for MinGW"
fi

# The prefix: made once, without the Mono and Gecko installers (nothing here needs them), with
# wine's virtual desktop, so that windows shown by later tests behave as on a desktop even on a
# display without a window manager. The registry reaches the disk when the server ends; only
# then is the prefix ready.
if [ ! -f "$WINEPREFIX/kez-prefix-ready" ]; then
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
  WINEDLLOVERRIDES="mscoree,mshtml=" "$wine" wineboot -i
  "$wine" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null
  "$wine" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null
  /usr/lib/wine/wineserver -w
  touch "$WINEPREFIX/kez-prefix-ready"
fi
# One wine server for the whole run, started detached, and wine's own services started once by
# a program with nothing to say: a server or service that the first test program started would
# hold on to that program's output pipe, and ctest waits for the pipe to close (up to a minute).
/usr/lib/wine/wineserver -k 2>/dev/null || true
/usr/lib/wine/wineserver -p </dev/null >/dev/null 2>&1
trap '/usr/lib/wine/wineserver -k 2>/dev/null || true' EXIT
"$wine" cmd /c exit </dev/null >/dev/null 2>&1
took "the wine prefix and its server"

cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKEZ_WINDOWS_PACKAGES="$googletest/installed" -DKEZ_WINE_PREFIX="$WINEPREFIX" >/dev/null
cmake --build "$build" -j2
took "configuring and building"
failed=0
ctest --test-dir "$build" -j2 --output-on-failure --timeout 120 || failed=1
took "the tests under wine"
# The setup program made from this build, installed, upgraded and removed in a prefix of its own.
bash scripts/test-windows-package.sh "$build" || failed=1
took "the setup program under wine"
exit $failed
