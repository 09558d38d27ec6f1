#!/usr/bin/env bash
# The windows of both programs as the office's Windows desktop shows them: the Windows build's
# screenshot tour under wine, in wine's virtual desktop on an X display at 96 dpi, one PNG per
# window in docs/screenshots/windows/, and each again on a 1920 x 1080 screen at 150 % ("-150" at
# the end of its name). Run by scripts/screenshot.sh after the Linux pictures:
#   bash scripts/screenshot-windows.sh [display number; the first free one by default]
# Builds the Windows build first (scripts/test-windows.sh without its tests).
set -euo pipefail
cd "$(dirname "$0")/.."
[ -n "${1:-}" ] && export KEZ_WINDOWS_DISPLAY=$1
out=$PWD/docs/screenshots/windows
KEZ_WINDOWS_BUILD_ONLY=1 bash scripts/test-windows.sh
build=$PWD/build-windows
source scripts/wine-session.sh

# A copy of the staged office folder, so the walk changes nothing in build-windows/bin.
folder=$(mktemp -d)
trap 'stop_all; rm -rf "$folder"' EXIT
cp -r "$build/bin/." "$folder/"
mkdir -p "$out"
# The setup program's own pictures (installed-*.png) are made by its test and stay.
find "$out" -maxdepth 1 -name "*.png" ! -name "installed-*" -delete
"$wine" "$build/tests/screenshot_tour.exe" "$(winepath -w "$folder")" "$(winepath -w "$out")"

# Again on a 1920 x 1080 screen at 150 % (144 dpi), in a prefix made for that screen: the
# pictures' names end in "-150".
stop_all
rm -rf "$folder"
folder=$(mktemp -d)
cp -r "$build/bin/." "$folder/"
KEZ_WINEPREFIX=$build/wineprefix-150 KEZ_WINE_DESKTOP=1920x1080 KEZ_WINE_DPI=144 \
  KEZ_WINDOWS_DISPLAY='' source scripts/wine-session.sh
trap 'stop_all; rm -rf "$folder"' EXIT
"$wine" "$build/tests/screenshot_tour.exe" "$(winepath -w "$folder")" "$(winepath -w "$out")" -150
for picture in "$out"/*.ppm; do
  convert "$picture" -strip -define png:compression-level=9 "${picture%.ppm}.png"
  rm "$picture"
done
ls -l "$out"
