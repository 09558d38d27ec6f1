#!/usr/bin/env bash
# The file room's shared sources are written once for every platform: the calls that differ live
# in src/posix and src/win32, and CMake takes the platform's folder. Any conditional compilation
# (#if, #ifdef, #ifndef, #elif) in the shared sources is a platform difference in the wrong place;
# this lists each one and fails. The room's folder may be given (default: common/files).
set -euo pipefail
room="${1:-$(dirname "$0")/../common/files}"
[ -d "$room/src" ] || { echo "no file room at $room" >&2; exit 2; }
found=$(find "$room/src" "$room/include" -type f \( -name '*.cpp' -o -name '*.h' \) \
            -not -path "$room/src/posix/*" -not -path "$room/src/win32/*" -print0 |
        xargs -0 grep -nE '^[[:space:]]*#[[:space:]]*(if|ifdef|ifndef|elif)\b' || true)
if [ -n "$found" ]; then
    echo "platform conditionals in the file room's shared sources (move them to src/posix and src/win32):"
    echo "$found"
    exit 1
fi
echo "the file room's shared sources hold no platform conditional"
