#!/usr/bin/env bash
# The Windows build and its tests, from the same source: cross-built with MinGW-w64 into
# build-windows/ and run under wine in a prefix of that folder's own. Builds everything the
# Windows build holds (the file room, the window room over Win32, both programs as .exe files,
# every test program and the replays of the fuzz corpora), makes the setup program from it and
# tries that too (scripts/test-windows-package.sh). Ends with ctest's summary and the setup
# program's result. The windows are shown on an X display of their own, in wine's virtual
# desktop: give its number in KEZ_WINDOWS_DISPLAY, or the first free one is taken. With
# KEZ_WINDOWS_BUILD_ONLY set it only builds.
#
# The tests run as a plain user, as the office works: run as root, wine would let every save
# through a read-only mark or a folder that denies changes, as root passes Unix permissions. So
# when this script runs as root (as in CI) it makes the user KEZ_WINDOWS_TEST_USER ("keztest" by
# default) if there is none, hands it the build folder (not root's wine prefix) and runs the
# tests as that user, in a wine prefix of its own (build-windows/wineprefix-<user>), by starting
# this script again for them alone (KEZ_WINDOWS_TESTS_ONLY set). The setup program's test stays
# root's: installing for every user of a PC is an administrator's work.
set -euo pipefail
cd "$(dirname "$0")/.."

root=$PWD
build=$root/build-windows

# The tests alone, as the user running this (never root): in the build's own prefix when it is
# this user's, or else in one of this user's own beside it.
if [ -n "${KEZ_WINDOWS_TESTS_ONLY:-}" ]; then
  prefix=$build/wineprefix
  [ ! -e "$prefix" ] || [ -O "$prefix" ] || prefix=$build/wineprefix-$(id -un)
  export KEZ_WINEPREFIX=$prefix
  source scripts/wine-session.sh
  export KEZ_TEST_WINEPREFIX=$WINEPREFIX
  echo "Windows tests: as user $(id -un), in $WINEPREFIX"
  failed=0
  # The tests still open under wine (cmake/wine-open/CMakeLists.txt, each with its reason) are
  # left out of the run and named after it, so the log says plainly what is left to mend.
  ctest --test-dir "$build" -j2 --output-on-failure --timeout 120 -LE wine-open \
    ${KEZ_WINDOWS_TESTS:+-R "$KEZ_WINDOWS_TESTS"} || failed=1
  echo "not yet passing under wine:"
  ctest --test-dir "$build" -N -L wine-open | sed -n 's/^ *Test *#[0-9]*: /  /p'
  exit $failed
fi

bash scripts/install-deps.sh windows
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
# The build's wine session ends here: the tests start their own.
stop_all
trap - EXIT
if [ "$(id -u)" -ne 0 ]; then
  KEZ_WINDOWS_TESTS_ONLY=1 bash scripts/test-windows.sh || failed=1
else
  user=${KEZ_WINDOWS_TEST_USER:-keztest}
  id -u "$user" >/dev/null 2>&1 || useradd --create-home --shell /bin/bash "$user"
  # The user must reach the tree: a tree in a private folder (a clone in root's home) gives the
  # user the right to pass through each folder above it, and nothing more.
  dir=$root
  while [ "$dir" != / ]; do
    runuser -u "$user" -- test -x "$dir" || setfacl -m "u:$user:x" "$dir" 2>/dev/null || chmod o+x "$dir"
    dir=$(dirname "$dir")
  done
  # The user may write what the tests write in the build folder, and make its prefix there;
  # root's prefixes stay root's, as wine takes a prefix only from its owner. Afterwards the
  # folder is its owner's again: wine makes a new prefix (root's, the pictures' at 150 %) only
  # in a folder that its maker owns.
  owner=$(stat -c %u:%g "$build")
  find "$build" \( -name 'wineprefix' -o -path "$build/packaging" \) -prune -o \
    ! -user "$user" -exec chown -h "$user:" {} +
  runuser -u "$user" -- env HOME="$(getent passwd "$user" | cut -d: -f6)" \
    KEZ_WINDOWS_TESTS_ONLY=1 bash scripts/test-windows.sh || failed=1
  find "$build" -path "$build/wineprefix-$user" -prune -o -user "$user" \
    -exec chown -h "$owner" {} +
fi
took "the tests under wine"
# The setup program made from this build, installed, upgraded and removed in a prefix of its own.
bash scripts/test-windows-package.sh "$build" || failed=1
took "the setup program under wine"
exit $failed
