#!/usr/bin/env bash
# The Windows build and its tests, from the same source: cross-built with MinGW-w64 into
# build-windows/ and run under wine in a prefix of that folder's own. Builds everything the
# Windows build holds (the file room, the window room over Win32, both programs as .exe files,
# every test program and the replays of the fuzz corpora), makes the setup program from it and
# tries that too (scripts/test-windows-package.sh). Ends with ctest's summary and the setup
# program's result. The windows are shown on an X display of their own, in wine's virtual
# desktop: give its number in KEZ_WINDOWS_DISPLAY, or the first free one is taken. With
# KEZ_WINDOWS_BUILD_ONLY set it only builds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh windows

root=$PWD
build=$root/build-windows
toolchain=$root/cmake/mingw-w64-x86_64.cmake
googletest=$build/googletest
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

source scripts/wine-session.sh
took "the wine prefix and its server"

cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKEZ_WINDOWS_PACKAGES="$googletest/installed" -DKEZ_WINE_PREFIX="$WINEPREFIX" >/dev/null
cmake --build "$build" -j2
took "configuring and building"
# The screenshot script only needs what is built.
[ -z "${KEZ_WINDOWS_BUILD_ONLY:-}" ] || exit 0
failed=0
# The tests still open under wine (cmake/wine-open/CMakeLists.txt, each with its reason) are left
# out of the run and named after it, so the log says plainly what is left to mend.
ctest --test-dir "$build" -j2 --output-on-failure --timeout 120 -LE wine-open || failed=1
took "the tests under wine"
echo "not yet passing under wine:"
ctest --test-dir "$build" -N -L wine-open | sed -n 's/^ *Test *#[0-9]*: /  /p'
# The setup program made from this build, installed, upgraded and removed in a prefix of its own.
bash scripts/test-windows-package.sh "$build" || failed=1
took "the setup program under wine"
exit $failed
