#!/bin/sh
# The Windows build's test emulator: runs one of its programs under wine, in the prefix that
# KEZ_TEST_WINEPREFIX names (a plain user's own, when scripts/test-windows.sh runs the tests as
# one) or else in the build's own, given first. Wine's own messages are left out.
#   sh wine-run.sh PREFIX WINE PROGRAM [ARGUMENTS...]
prefix=$1
wine=$2
shift 2
WINEPREFIX=${KEZ_TEST_WINEPREFIX:-$prefix} WINEDEBUG=-all exec "$wine" "$@"
